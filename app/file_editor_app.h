#pragma once

#include "app/ini_file.h"
#include "editor/screen_layout.h"
#include "scan/text_decoding.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QSet>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class GameFolder;
struct RosterLine;
class PortraitLoader;
class QCloseEvent;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPoint;
class QPushButton;
class QTabWidget;
class QTextEdit;
class QTimer;
class QVBoxLayout;

// The one window. It owns every widget and holds all state of a session; its member operations are thin glue
// between the widgets and the plain functions of app/, scan/, lists/ and editor/. Each operation's definition
// lives in the folder of its subsystem (app/file_editor_app_*.cpp, scan/file_editor_app_scan.cpp, ...).
//
// Widgets and state are public so that tests and style sheets can reach them; every widget's objectName equals
// its member name.
class FileEditorApp : public QMainWindow
{
    Q_OBJECT

public:
    FileEditorApp();
    ~FileEditorApp() override;

    // Start-up and settings file.
    void save_folder_config(const QString& path);
    void create_default_config();

    // The error dialog: the program's only report of a failure to the user.
    static void show_error_message(const QString& message);

    // Reading game folders.
    std::optional<QString> read_file_with_encoding(const QString& file_path, QString* error = nullptr,
                                                   TextEncoding* encoding = nullptr) const;
    std::optional<bool> has_displayname(const QString& filepath, QString* error = nullptr) const;
    void load_files(const QString& folder);
    void select_folder();
    void reload_files();
    static QString shorten_path(const QString& path, int max_length = 50);
    static QDateTime get_last_modified_time(const QString& path);
    static QString get_last_modified_time_string(const QString& path);

    // List search and sorting.
    void search_chars_files();
    void search_stages_files();
    void focus_current_search();
    void sort_files(QListWidget* list_widget, const QString& criteria, bool reverse = false);

    // Entry preview and insertion.
    void display_chars_file_content(QListWidgetItem* item);
    void display_stages_file_content(QListWidgetItem* item);
    void copy_chars_file_name(QListWidgetItem* item);
    void copy_stages_file_name(QListWidgetItem* item);
    void copy_visible_chars_files();
    void copy_visible_stages_files();
    void copy_selected_chars_files();
    void copy_selected_stages_files();
    void random_select();

    // Definition editor.
    void load_select_def_file();
    void select_data_def_file();
    void save_select_def_file();
    // Saves to the file last loaded or saved, without a dialog; asks for a name only when there is none.
    void save_in_place();
    void text_editor_undo();
    void text_editor_redo();

    // Launching the game and folders.
    void start_exe_file();
    void open_selected_folder();

    // The roster in the editor pane: marks the list entries it names and the lines naming missing files, repeating
    // a file or lying beyond the select screen's last slot, and counts them in the status bar. Runs after every scan,
    // load and save, and once typing or insertions pause; `fresh` looks at the game folder anew, where the second keeps
    // what the last reading listed of its folders.
    void update_roster(bool fresh = true);

    // State.
    QString app_dir;
    QString config_path;
    IniSettings config;
    QString current_data_path;
    // The current data file as the file system takes it: a dialog's answer as it stands, or the data folder that
    // the game folder's lookup finds joined with the name. The save dialog opens in its folder.
    QString current_data_native;
    // The name of the file whose text the editor pane holds, as the title and the question before losing unsaved
    // text name it: set by every load, empty until the first.
    QString editor_file_name;
    // That file as the file system takes it, where a save in place writes: the file last loaded or saved.
    QString editor_file_native;
    // The encoding the editor pane's text was read in, which a save writes again; UTF-8 until a load says other.
    TextEncoding editor_encoding = TextEncoding::utf8;
    QList<QListWidgetItem*> chars_items;
    QList<QListWidgetItem*> stages_items;
    // What the last reading of the roster found: roster_key() of every file it names, and the tool tip of each
    // line (by block number) that is marked: it names a missing file, repeats a file or lies beyond the last slot.
    QSet<QString> roster_named;
    QHash<int, QString> roster_missing_tips;
    // Starts again at every change of the editor pane's text; the roster is read once it runs out.
    QTimer* roster_timer = nullptr;
    // The game folder as the last reading of the roster found it, with the folders it had to list.
    std::unique_ptr<GameFolder> roster_game;

    // The game's own view of the roster, from the screen layout that the last scan found: the select screen's cells
    // (0 when unknown), and the roster the game reads, relative to the game folder (empty when none) and as the
    // file system takes it. While the editor pane holds another file, the status bar names that roster and offers
    // to load it.
    int select_cells = 0;
    QString game_roster_path;
    QString game_roster_native;
    QLabel* game_roster_label = nullptr;
    QPushButton* load_game_roster_btn = nullptr;
    void take_screen_layout(const std::optional<ScreenLayout>& layout);
    void load_game_roster();
    void show_game_roster();

    // Widgets.
    QLabel* folder_label = nullptr;
    QTabWidget* tab_widget = nullptr;
    QWidget* chars_tab = nullptr;
    QWidget* stages_tab = nullptr;
    QVBoxLayout* chars_layout = nullptr;
    QVBoxLayout* stages_layout = nullptr;
    QListWidget* chars_list = nullptr;
    QListWidget* stages_list = nullptr;
    QLineEdit* chars_search = nullptr;
    QLineEdit* stages_search = nullptr;
    QTextEdit* chars_file_content = nullptr;
    QTextEdit* stages_file_content = nullptr;
    QPushButton* chars_sort_name_btn = nullptr;
    QPushButton* chars_sort_name_reverse_btn = nullptr;
    QPushButton* chars_sort_date_btn = nullptr;
    QPushButton* chars_sort_date_reverse_btn = nullptr;
    QPushButton* chars_sort_folder_btn = nullptr;
    QPushButton* chars_sort_folder_reverse_btn = nullptr;
    QPushButton* chars_select_all_btn = nullptr;
    QPushButton* chars_copy_selected_btn = nullptr;
    QPushButton* chars_random_select_btn = nullptr;
    QPushButton* chars_open_folder_btn = nullptr;
    QPushButton* stages_sort_name_btn = nullptr;
    QPushButton* stages_sort_name_reverse_btn = nullptr;
    QPushButton* stages_sort_date_btn = nullptr;
    QPushButton* stages_sort_date_reverse_btn = nullptr;
    QPushButton* stages_sort_folder_btn = nullptr;
    QPushButton* stages_sort_folder_reverse_btn = nullptr;
    QPushButton* stages_select_all_btn = nullptr;
    QPushButton* stages_copy_selected_btn = nullptr;
    QPushButton* stages_random_select_btn = nullptr;
    QPushButton* stages_open_folder_btn = nullptr;
    QHBoxLayout* file_selection_layout = nullptr;
    QComboBox* file_combobox = nullptr;
    QPushButton* load_def_files_btn = nullptr;
    QPushButton* select_data_file_btn = nullptr;
    QPushButton* undo_btn = nullptr;
    QPushButton* redo_btn = nullptr;
    QPushButton* save_btn = nullptr;
    QPushButton* start_btn = nullptr;
    QPlainTextEdit* text_editor = nullptr;
    QLabel* roster_status_label = nullptr;
    QLabel* encoding_label = nullptr;

    // The roster as a set in the lists: each tab's filter by whether the roster names an entry, which acts together
    // with the tab's search, and the actions on one entry of its menu and of the Delete key.
    QComboBox* chars_roster_filter = nullptr;
    QComboBox* stages_roster_filter = nullptr;
    // Shows the entries of `list` that both its search and its roster filter let through.
    void apply_roster_filter(QListWidget* list);
    // The menu of the entry `item` of `list`, its actions named insert_action, show_in_roster_action,
    // remove_from_roster_action, open_folder_action and copy_path_action; the caller owns and runs it.
    QMenu* build_entry_menu(QListWidget* list, QListWidgetItem* item, QWidget* parent);
    // Selects the editor pane's first line naming the entry's file; false when no line does.
    bool show_in_roster(const QString& entry_path);
    // Takes every line naming the entry's file out of the editor pane's text, in one undo step.
    void remove_from_roster(const QString& entry_path, bool is_stage);
    void open_entry_folder(const QString& entry_path);
    static void copy_entry_path(const QString& entry_path);
    // Faces: the previewed character's portrait beside the Chars preview, and the Chars list shown as a grid of
    // faces. Portraits are read on worker threads and shown when they come; the window never waits for them.
    QLabel* chars_portrait = nullptr;
    QLabel* chars_portrait_caption = nullptr;
    QPushButton* chars_faces_btn = nullptr;
    PortraitLoader* portrait_loader = nullptr;
    // The definition whose portrait chars_portrait is for: a portrait read for any other comes too late.
    QString chars_portrait_path;
    // Switches chars_list between the list and the grid of faces, and remembers the grid in config.ini.
    void show_chars_faces(bool on);

protected:
    // Asks before unsaved text in the editor pane is lost with the window.
    void closeEvent(QCloseEvent* event) override;
    // Shows the tool tip of an editor line that names a missing file.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The widgets of one tab that its twin operations work on; the Chars and Stages members call one shared
    // implementation with their own tab.
    struct ListTab
    {
        QListWidget* list;
        QTextEdit* preview;
        QList<QListWidgetItem*>* items;
        QLineEdit* search;
    };
    ListTab chars_tab_parts();
    ListTab stages_tab_parts();

    struct TabMembers;
    static const TabMembers chars_members;
    static const TabMembers stages_members;

    void initUI();
    void build_window();
    void build_list_tab(const TabMembers& m);
    void apply_startup_rule();
    bool write_config(QString* error);

    void search_files(const ListTab& tab);
    void display_file_content(const ListTab& tab, QListWidgetItem* item);
    void copy_visible_files(const ListTab& tab);
    void copy_selected_files(const ListTab& tab);
    void insert_lines(const QStringList& lines);
    void follow_current_entry(QListWidgetItem* current);
    void insert_current_entry(QListWidget* list);
    void insert_dropped_entry(const QString& entry_path, const QPoint& position);
    void wire_keyboard_and_pointer();

    static QString def_file_filter();
    void show_editor_modified(bool modified);
    bool save_editor_text(const QString& path = QString());
    QString editor_text() const;
    std::optional<QByteArray> encode_editor_text(const QString& text, TextEncoding* encoding);
    void set_editor_file(const QString& native, TextEncoding encoding);
    bool may_replace_editor_text();
    void load_into_editor(const QString& path, const QString& native);
    void mark_roster_entries(QListWidget* list);

    // The roster as a set in the lists.
    void build_roster_set_controls();
    void show_entries_passing(QListWidget* list);
    void show_entry_menu(QListWidget* list, const QPoint& position);
    void remove_current_entry(QListWidget* list);
    std::vector<RosterLine> read_editor_roster(bool fresh = false, bool* too_long = nullptr);
    void open_entry_folders(const QStringList& entry_paths);
    void build_faces();
    void show_chars_portrait(const QString& definition_path, const QString& definition_text);
    void show_loaded_portrait(const QString& definition_path);
    void restart_portraits(const std::optional<ScreenLayout>& layout);
};

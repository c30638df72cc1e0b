/*
 * Builds the one window's widgets, stores each in its FileEditorApp member and connects them to
 * the member operations. build_window lays out the folder row, a splitter with the Chars and
 * Stages tabs on the left and the editor pane on the right, the bottom buttons and the status bar.
 * The two tab pages come from one routine, build_list_tab, fed a TabMembers table of pointers to
 * members, so the same code fills either the chars_* or the stages_* members and connects them to
 * that tab's twin operations. Edits in the editor pane restart roster_timer, whose timeout rereads
 * the roster. The shortcuts and drag and drop are wired last, once every widget they touch exists.
 */
#include "app/file_editor_app.h"

#include "editor/definition_highlighter.h"
#include "editor/roster.h"
#include "lists/entry_list_widget.h"
#include "scan/game_folder.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace
{

// The text panes wrap at word boundaries only. Qt's default also breaks a line anywhere when a word does not fit,
// and its layout then takes time that grows with the square of a line without breaks: a binary file read as one
// long line froze the window for minutes. A word too long for the pane now runs on behind a horizontal scroll bar.
constexpr QTextOption::WrapMode text_pane_wrap = QTextOption::WordWrap;

// Gives `object` its objectName and hands back the same pointer with its own type, so creating,
// naming and assigning a widget fit in one expression; it keeps the rule that a widget's
// objectName equals its member name.
template <typename T>
T* named(T* object, const QString& name)
{
    object->setObjectName(name);
    return object;
}

// A push button owned by `parent` through Qt's parent chain, named like the member it is stored
// in.
QPushButton* button(const QString& caption, const QString& name, QWidget* parent)
{
    return named(new QPushButton(caption, parent), name);
}

} // namespace

// What distinguishes the two tabs: their caption, the members their widgets go into, and their twin operations.
struct FileEditorApp::TabMembers
{
    // Prefix of every object name on the tab: "chars" gives "chars_list", "chars_search" and so
    // on, which must match the member names the pointers below refer to.
    const char* name;
    const char* caption;
    // Pointers to members, written through with this->* by build_list_tab; they pick which of the
    // twin widget members a tab's widgets go into.
    QWidget* FileEditorApp::*tab;
    QVBoxLayout* FileEditorApp::*layout;
    QListWidget* FileEditorApp::*list;
    QLineEdit* FileEditorApp::*search;
    QTextEdit* FileEditorApp::*file_content;
    // In the order build_list_tab builds its sort buttons: name, name reversed, date, date
    // reversed, folder, folder reversed; the i-th button built goes into the i-th member here.
    QPushButton* FileEditorApp::*sort_btns[6];
    QPushButton* FileEditorApp::*select_all_btn;
    QPushButton* FileEditorApp::*copy_selected_btn;
    QPushButton* FileEditorApp::*random_select_btn;
    QPushButton* FileEditorApp::*open_folder_btn;
    // The tab's own operations, connected to the list, search field and buttons; each has a Chars
    // and a Stages version.
    void (FileEditorApp::*copy_file_name)(QListWidgetItem*);
    void (FileEditorApp::*display_file_content)(QListWidgetItem*);
    void (FileEditorApp::*search_files)();
    void (FileEditorApp::*copy_visible_files)();
    void (FileEditorApp::*copy_selected_files)();
};

// QT_TR_NOOP only marks the caption for translation; build_list_tab passes it through tr() when it
// adds the tab.
const FileEditorApp::TabMembers FileEditorApp::chars_members = {
    "chars",
    QT_TR_NOOP("Chars"),
    &FileEditorApp::chars_tab,
    &FileEditorApp::chars_layout,
    &FileEditorApp::chars_list,
    &FileEditorApp::chars_search,
    &FileEditorApp::chars_file_content,
    {&FileEditorApp::chars_sort_name_btn, &FileEditorApp::chars_sort_name_reverse_btn,
     &FileEditorApp::chars_sort_date_btn, &FileEditorApp::chars_sort_date_reverse_btn,
     &FileEditorApp::chars_sort_folder_btn, &FileEditorApp::chars_sort_folder_reverse_btn},
    &FileEditorApp::chars_select_all_btn,
    &FileEditorApp::chars_copy_selected_btn,
    &FileEditorApp::chars_random_select_btn,
    &FileEditorApp::chars_open_folder_btn,
    &FileEditorApp::copy_chars_file_name,
    &FileEditorApp::display_chars_file_content,
    &FileEditorApp::search_chars_files,
    &FileEditorApp::copy_visible_chars_files,
    &FileEditorApp::copy_selected_chars_files,
};

const FileEditorApp::TabMembers FileEditorApp::stages_members = {
    "stages",
    QT_TR_NOOP("Stages"),
    &FileEditorApp::stages_tab,
    &FileEditorApp::stages_layout,
    &FileEditorApp::stages_list,
    &FileEditorApp::stages_search,
    &FileEditorApp::stages_file_content,
    {&FileEditorApp::stages_sort_name_btn, &FileEditorApp::stages_sort_name_reverse_btn,
     &FileEditorApp::stages_sort_date_btn, &FileEditorApp::stages_sort_date_reverse_btn,
     &FileEditorApp::stages_sort_folder_btn, &FileEditorApp::stages_sort_folder_reverse_btn},
    &FileEditorApp::stages_select_all_btn,
    &FileEditorApp::stages_copy_selected_btn,
    &FileEditorApp::stages_random_select_btn,
    &FileEditorApp::stages_open_folder_btn,
    &FileEditorApp::copy_stages_file_name,
    &FileEditorApp::display_stages_file_content,
    &FileEditorApp::search_stages_files,
    &FileEditorApp::copy_visible_stages_files,
    &FileEditorApp::copy_selected_stages_files,
};

// `items` points at the member list itself, so the shared implementation works on the tab's own
// list of entries rather than on a copy.
FileEditorApp::ListTab FileEditorApp::chars_tab_parts()
{
    return {chars_list, chars_file_content, &chars_items, chars_search};
}

FileEditorApp::ListTab FileEditorApp::stages_tab_parts()
{
    return {stages_list, stages_file_content, &stages_items, stages_search};
}

// The tabs are added Chars first, then Stages, so index 0 is Chars; build_faces and
// build_roster_set_controls run after both tabs exist.
void FileEditorApp::build_window()
{
    auto* central_widget = named(new QWidget(this), QStringLiteral("central_widget"));
    setCentralWidget(central_widget);
    auto* main_layout = named(new QVBoxLayout(central_widget), QStringLiteral("main_layout"));

    auto* top_layout = named(new QHBoxLayout(), QStringLiteral("top_layout"));
    // Stays until apply_startup_rule or a folder choice puts a path in its place.
    folder_label = named(new QLabel(tr("No folder selected"), central_widget), QStringLiteral("folder_label"));
    // The label and the status show paths and counts as they stand: a folder named like markup is no markup.
    folder_label->setTextFormat(Qt::PlainText);
    auto* folder_btn = button(tr("Select Folder"), QStringLiteral("folder_btn"), central_widget);
    auto* reload_btn = button(tr("Reload"), QStringLiteral("reload_btn"), central_widget);
    top_layout->addWidget(folder_label);
    top_layout->addWidget(folder_btn);
    top_layout->addWidget(reload_btn);
    main_layout->addLayout(top_layout);

    // A splitter, although named like a layout, so the user can drag the border between the lists
    // and the editor pane.
    auto* middle_layout = named(new QSplitter(Qt::Horizontal, central_widget), QStringLiteral("middle_layout"));
    auto* left_container = named(new QWidget(middle_layout), QStringLiteral("left_container"));
    auto* left_container_layout = named(new QVBoxLayout(left_container), QStringLiteral("left_container_layout"));
    tab_widget = named(new QTabWidget(left_container), QStringLiteral("tab_widget"));
    left_container_layout->addWidget(tab_widget);
    build_list_tab(chars_members);
    build_list_tab(stages_members);
    build_faces();
    build_roster_set_controls();
    middle_layout->addWidget(left_container);

    auto* right_container = named(new QWidget(middle_layout), QStringLiteral("right_container"));
    auto* right_layout = named(new QVBoxLayout(right_container), QStringLiteral("right_layout"));
    auto* undo_redo_layout = named(new QHBoxLayout(), QStringLiteral("undo_redo_layout"));
    undo_btn = button(tr("Undo"), QStringLiteral("undo_btn"), right_container);
    redo_btn = button(tr("Redo"), QStringLiteral("redo_btn"), right_container);
    undo_redo_layout->addWidget(undo_btn);
    undo_redo_layout->addWidget(redo_btn);
    right_layout->addLayout(undo_redo_layout);
    file_selection_layout = named(new QHBoxLayout(), QStringLiteral("file_selection_layout"));
    file_combobox = named(new QComboBox(right_container), QStringLiteral("file_combobox"));
    load_def_files_btn = button(tr("Load select.def"), QStringLiteral("load_def_files_btn"), right_container);
    select_data_file_btn = button(tr("Select data def file"), QStringLiteral("select_data_file_btn"), right_container);
    file_selection_layout->addWidget(file_combobox);
    file_selection_layout->addWidget(load_def_files_btn);
    file_selection_layout->addWidget(select_data_file_btn);
    right_layout->addLayout(file_selection_layout);
    text_editor = named(new QPlainTextEdit(right_container), QStringLiteral("text_editor"));
    text_editor->setWordWrapMode(text_pane_wrap);
    // The highlighter is parented to the editor, which owns and deletes it; no member keeps it.
    new DefinitionHighlighter(text_editor->document(), text_editor);
    right_layout->addWidget(text_editor);
    middle_layout->addWidget(right_container);
    main_layout->addWidget(middle_layout);

    auto* bottom_layout = named(new QHBoxLayout(), QStringLiteral("bottom_layout"));
    save_btn = button(tr("Save select.def"), QStringLiteral("save_btn"), central_widget);
    start_btn = button(tr("Start"), QStringLiteral("start_btn"), central_widget);
    bottom_layout->addWidget(save_btn);
    bottom_layout->addWidget(start_btn);
    main_layout->addLayout(bottom_layout);

    tab_widget->setCurrentIndex(0);

    // Starts from an empty summary, which the first update_roster replaces.
    roster_status_label = named(new QLabel(roster_status_text(RosterSummary()), this),
                                QStringLiteral("roster_status_label"));
    roster_status_label->setTextFormat(Qt::PlainText);
    // The status texts grow with the roster and the paths it names; they are cut off rather than widen the window.
    roster_status_label->setMinimumWidth(1);
    statusBar()->addWidget(roster_status_label);
    encoding_label = named(new QLabel(encoding_name(TextEncoding::utf8), this), QStringLiteral("encoding_label"));
    encoding_label->setToolTip(tr("The encoding the text was read in, in which it is saved"));
    statusBar()->addPermanentWidget(encoding_label);
    // Shown only while the editor pane holds another file than the roster the game reads.
    game_roster_label = named(new QLabel(this), QStringLiteral("game_roster_label"));
    game_roster_label->setTextFormat(Qt::PlainText);
    //: Loads the roster file that the game reads, which the text before the button names.
    load_game_roster_btn = button(tr("Load it"), QStringLiteral("load_game_roster_btn"), this);
    game_roster_label->setMinimumWidth(1);
    statusBar()->addWidget(game_roster_label);
    statusBar()->addWidget(load_game_roster_btn);
    game_roster_label->hide();
    load_game_roster_btn->hide();
    connect(load_game_roster_btn, &QPushButton::clicked, this, &FileEditorApp::load_game_roster);
    // Single-shot: each change of the editor text restarts it, so the roster is read once, 200 ms
    // after the last change. Keys typed at 0, 100 and 250 ms give one reading at 450 ms.
    roster_timer = named(new QTimer(this), QStringLiteral("roster_timer"));
    roster_timer->setSingleShot(true);
    roster_timer->setInterval(200);
    // Mouse and tool tip events of a scrolling text pane go to its viewport, not to the editor, so
    // the filter watches the viewport.
    text_editor->viewport()->installEventFilter(this);

    connect(folder_btn, &QPushButton::clicked, this, &FileEditorApp::select_folder);
    connect(reload_btn, &QPushButton::clicked, this, &FileEditorApp::reload_files);
    connect(undo_btn, &QPushButton::clicked, this, &FileEditorApp::text_editor_undo);
    connect(redo_btn, &QPushButton::clicked, this, &FileEditorApp::text_editor_redo);
    connect(load_def_files_btn, &QPushButton::clicked, this, &FileEditorApp::load_select_def_file);
    connect(select_data_file_btn, &QPushButton::clicked, this, &FileEditorApp::select_data_def_file);
    connect(save_btn, &QPushButton::clicked, this, &FileEditorApp::save_select_def_file);
    connect(start_btn, &QPushButton::clicked, this, &FileEditorApp::start_exe_file);
    // The title marks text changed since it was last loaded or saved, as the editor pane's document keeps it.
    connect(text_editor->document(), &QTextDocument::modificationChanged, this, &FileEditorApp::show_editor_modified);
    // qOverload<> picks the start() that takes no interval, since QTimer::start is overloaded; the
    // 200 ms set above then applies.
    connect(text_editor->document(), &QTextDocument::contentsChanged, roster_timer, qOverload<>(&QTimer::start));
    // false: typing reuses the folder listing of the last reading instead of looking at the game
    // folder anew.
    connect(roster_timer, &QTimer::timeout, this, [this] { update_roster(false); });

    // Must come after the lists, previews and editor above are built, since it works on those
    // members directly.
    wire_keyboard_and_pointer();
}

// Builds one tab page; the two tabs differ only in their names and in the operations their controls call.
void FileEditorApp::build_list_tab(const TabMembers& m)
{
    const QString tab_name = QLatin1String(m.name);
    const QString prefix = tab_name + QLatin1Char('_');
    // Parented to tab_widget until addTab takes the page; the object names come out as chars_tab,
    // chars_layout and so on, equal to the members they end up in.
    auto* page = named(new QWidget(tab_widget), prefix + QStringLiteral("tab"));
    auto* column = named(new QVBoxLayout(page), prefix + QStringLiteral("layout"));

    auto* list = named(new EntryListWidget(page), prefix + QStringLiteral("list"));
    // Rows are single lines of one height; telling the view so keeps hiding thousands of rows during a search
    // from measuring each of them.
    list->setUniformItemSizes(true);
    auto* search = named(new QLineEdit(page), prefix + QStringLiteral("search"));
    //: %1 is the name of the tab's folder, chars or stages, which stays as it is.
    search->setPlaceholderText(tr("Search in %1...").arg(tab_name));
    column->addWidget(list);
    column->addWidget(search);

    struct SortButton
    {
        const char* caption;
        const char* name;
        const char* criteria;
        bool reverse;
    };
    static const SortButton sort_buttons[] = {
        {QT_TR_NOOP("Sort by Name"), "sort_name_btn", "name", false},
        {QT_TR_NOOP("Sort by Name (Reverse)"), "sort_name_reverse_btn", "name", true},
        {QT_TR_NOOP("Sort by Date"), "sort_date_btn", "date", false},
        {QT_TR_NOOP("Sort by Date (Reverse)"), "sort_date_reverse_btn", "date", true},
        {QT_TR_NOOP("Sort by Folder"), "sort_folder_btn", "folder", false},
        {QT_TR_NOOP("Sort by Folder (Reverse)"), "sort_folder_reverse_btn", "folder", true},
    };
    // Filled by the loop and copied into the tab's members once the page is complete.
    QPushButton* sort_btns[6];
    QHBoxLayout* sort_layout = nullptr;
    for (int i = 0; i < 6; ++i) {
        const SortButton& sort = sort_buttons[i];
        // A new row for every even index: i = 0, 2 and 4 start rows, so each row holds one sort
        // and its reverse. The first pass always creates a row, so sort_layout is never null when
        // used.
        if (i % 2 == 0) {
            sort_layout = named(new QHBoxLayout(), prefix + QStringLiteral("sort_layout"));
            column->addLayout(sort_layout);
        }
        // tr() translates the caption that QT_TR_NOOP marked; the name gets the tab's prefix, as
        // in chars_sort_name_btn.
        sort_btns[i] = button(tr(sort.caption), prefix + QLatin1String(sort.name), page);
        sort_layout->addWidget(sort_btns[i]);
        // The lambda keeps its own copies of the criteria and direction, and the list it sorts,
        // for as long as the connection lives.
        const QString criteria = QString::fromLatin1(sort.criteria);
        const bool reverse = sort.reverse;
        connect(sort_btns[i], &QPushButton::clicked, this,
                [this, list, criteria, reverse] { sort_files(list, criteria, reverse); });
    }

    auto* select_all_btn = button(tr("Select All"), prefix + QStringLiteral("select_all_btn"), page);
    auto* copy_selected_btn = button(tr("Copy Selected"), prefix + QStringLiteral("copy_selected_btn"), page);
    auto* random_select_btn = button(tr("Random Select"), prefix + QStringLiteral("random_select_btn"), page);
    auto* open_folder_btn = button(tr("Open Folder"), prefix + QStringLiteral("open_folder_btn"), page);
    column->addWidget(select_all_btn);
    column->addWidget(copy_selected_btn);
    column->addWidget(random_select_btn);
    column->addWidget(open_folder_btn);
    // The preview wraps like the editor pane, so one long line of a binary file does not freeze it
    // either.
    auto* file_content = named(new QTextEdit(page), prefix + QStringLiteral("file_content"));
    file_content->setWordWrapMode(text_pane_wrap);
    new DefinitionHighlighter(file_content->document(), file_content);
    column->addWidget(file_content);

    // tr() here translates the caption that QT_TR_NOOP marked in the TabMembers table.
    tab_widget->addTab(page, tr(m.caption));
    // Writes through the table: for chars_members this sets chars_tab, chars_layout, chars_list
    // and the rest.
    this->*m.tab = page;
    this->*m.layout = column;
    this->*m.list = list;
    this->*m.search = search;
    this->*m.file_content = file_content;
    for (int i = 0; i < 6; ++i)
        this->*m.sort_btns[i] = sort_btns[i];
    this->*m.select_all_btn = select_all_btn;
    this->*m.copy_selected_btn = copy_selected_btn;
    this->*m.random_select_btn = random_select_btn;
    this->*m.open_folder_btn = open_folder_btn;

    // Double click copies an entry's name and a single click previews it, each through the tab's
    // own operation.
    connect(list, &QListWidget::itemDoubleClicked, this, m.copy_file_name);
    connect(list, &QListWidget::itemClicked, this, m.display_file_content);
    connect(search, &QLineEdit::textChanged, this, m.search_files);
    connect(select_all_btn, &QPushButton::clicked, this, m.copy_visible_files);
    connect(copy_selected_btn, &QPushButton::clicked, this, m.copy_selected_files);
    // Random Select and Open Folder call the same member from both tabs; only the operations above
    // differ per tab.
    connect(random_select_btn, &QPushButton::clicked, this, &FileEditorApp::random_select);
    connect(open_folder_btn, &QPushButton::clicked, this, &FileEditorApp::open_selected_folder);
}

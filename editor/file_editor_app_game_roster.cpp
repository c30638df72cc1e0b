#include "app/file_editor_app.h"

#include "base/path_utils.h"
#include "editor/roster_checks.h"
#include "editor/screen_layout.h"
#include "scan/game_folder.h"

#include <QLabel>
#include <QPushButton>

// Once per scan: the layout's files are read whole, which is too much for every pause in typing.
void FileEditorApp::take_screen_layout(const std::optional<ScreenLayout>& layout)
{
    const QString folder = folder_label->text();
    select_cells = layout && layout->grid ? layout->grid->cells() : 0;
    game_roster_path = layout ? layout->roster_path : QString();
    game_roster_native = game_roster_path.isEmpty() ? QString() : GameFolder(folder).native_path(game_roster_path);
}

// Loads the roster the game reads as "Load select.def" loads a file of the data file box: after the question about
// unsaved text, and as the current data file.
void FileEditorApp::load_game_roster()
{
    if (game_roster_native.isEmpty() || !may_replace_editor_text())
        return;
    current_data_path = join_path(folder_label->text(), game_roster_path);
    current_data_native = game_roster_native;
    load_into_editor(current_data_path, current_data_native);
}

// Before any load the editor pane holds no file that could be the wrong one.
void FileEditorApp::show_game_roster()
{
    const bool other = !game_roster_native.isEmpty() && !editor_file_native.isEmpty() &&
                       !same_file_path(editor_file_native, game_roster_native);
    game_roster_label->setText(other ? game_reads_text(game_roster_path) : QString());
    game_roster_label->setVisible(other);
    load_game_roster_btn->setVisible(other);
}

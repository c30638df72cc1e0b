#include "app/file_editor_app.h"

void FileEditorApp::start_exe_file() {}

void FileEditorApp::open_selected_folder() {}

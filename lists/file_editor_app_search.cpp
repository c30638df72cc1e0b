#include "app/file_editor_app.h"

void FileEditorApp::search_chars_files()
{
    search_files(chars_tab_parts());
}

void FileEditorApp::search_stages_files()
{
    search_files(stages_tab_parts());
}

void FileEditorApp::search_files(const ListTab&) {}

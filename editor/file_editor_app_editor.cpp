#include "app/file_editor_app.h"

void FileEditorApp::load_select_def_file() {}

void FileEditorApp::select_data_def_file() {}

void FileEditorApp::save_select_def_file() {}

void FileEditorApp::text_editor_undo() {}

void FileEditorApp::text_editor_redo() {}

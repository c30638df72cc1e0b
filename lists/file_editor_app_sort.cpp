#include "app/file_editor_app.h"

void FileEditorApp::sort_files(QListWidget*, const QString&, bool) {}

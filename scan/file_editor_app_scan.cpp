#include "app/file_editor_app.h"

std::optional<QString> FileEditorApp::read_file_with_encoding(const QString&, QString*) const
{
    return std::nullopt;
}

std::optional<bool> FileEditorApp::has_displayname(const QString&, QString*) const
{
    return std::nullopt;
}

void FileEditorApp::load_files(const QString&) {}

void FileEditorApp::select_folder() {}

void FileEditorApp::reload_files() {}

QString FileEditorApp::shorten_path(const QString& path, int)
{
    return path;
}

QDateTime FileEditorApp::get_last_modified_time(const QString&)
{
    return QDateTime();
}

QString FileEditorApp::get_last_modified_time_string(const QString&)
{
    return QString();
}

/*
 * Starts the Qt application, installs translations before the main window is built, then shows the
 * window and runs the event loop.
 */
#include "app/application.h"
#include "app/file_editor_app.h"

#include <QApplication>

#include <iostream>

int main(int argc, char* argv[])
{
    std::cout << "Starting application..." << std::endl;
    QApplication app(argc, argv);
    install_translations();
    FileEditorApp window;
    window.show();
    std::cout << "Application started." << std::endl;
    return app.exec();
}

# Builds the reference of the scripts that time the program against a
# minimal Qt Widgets program: a maximised main window titled "Minimal" with
# a menu bar. Sourced; build_minimal_qt_program FOLDER makes FOLDER/minimal.
build_minimal_qt_program() {
    cat > "$1/minimal.cpp" <<'SOURCE'
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Minimal");
    window.menuBar()->addMenu("&File");
    window.showMaximized();
    return application.exec();
}
SOURCE
    g++ -O2 -fPIC $(pkg-config --cflags Qt6Widgets) "$1/minimal.cpp" -o "$1/minimal" $(pkg-config --libs Qt6Widgets)
}

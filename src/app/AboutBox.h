// The About box: the program's icon, name and version in a small modeless dialog.
#pragma once

#include <QDialog>
#include <QFrame>

// A panel with a raised inner and a lowered outer bevel.
class BevelPanel : public QFrame {
public:
    explicit BevelPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A child of the main window, hidden until shown; OK, Enter, the close box and Alt+F4 hide it
// again, Esc does nothing. It is the same instance with the same texts for the whole run.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

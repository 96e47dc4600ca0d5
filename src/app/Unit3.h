// The About box: the program's icon, name and version in a small modeless dialog.
#pragma once

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

// A panel with a raised inner and a lowered outer bevel.
class TPanel : public QFrame {
public:
    explicit TPanel(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class TAboutBox : public QDialog {
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    TPanel* Panel1;
    QLabel *ProgramIcon, *ProductName, *Version, *Copyright, *Comments, *Label1;
    QPushButton* OKButton;

    void OKButtonClick();  // hides the box; it stays for the next showing

protected:
    void keyPressEvent(QKeyEvent* event) override;  // Esc does nothing
    void closeEvent(QCloseEvent* event) override;   // the close box and Alt+F4 hide it
};

extern TAboutBox* AboutBox;

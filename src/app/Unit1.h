// The main window: its controls and layout, start-up, the month view refresh and the commands.
#pragma once

#include "ColorCalendar.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <array>

// A label that sizes its width to its text unless it has a fixed size.
class TLabel : public QLabel {
    Q_OBJECT
public:
    TLabel(QWidget* parent, QRect design, bool autoSize);
    void SetCaption(const QString& caption);

private:
    bool autoSize_;
};

class TForm1 : public QWidget {
    Q_OBJECT
public:
    enum TFormStyle { fsNormal, fsStayOnTop };
    static constexpr int ViewShift = 122;  // designed top of the main calendar minus its one-month top

    explicit TForm1(QWidget* parent = nullptr);  // creates the controls, then runs FormCreate

    TColorCalendar *ColorCalendar1, *ColorCalendar2, *ColorCalendar3;
    TLabel *Label1, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10, *Label11;
    TLabel *Label12, *Label13, *Label14;
    QPushButton *BitBtn1, *BitBtn2, *BitBtn3, *BitBtn4, *BitBtn5, *BitBtn6, *BitBtn7, *BitBtn8, *BitBtn9;

    std::array<TLabel*, 7> HolidayLabels() const { return {Label5, Label6, Label7, Label8, Label9, Label10, Label11}; }

    void FormCreate();
    void BitBtn1Click();  // a year back
    void BitBtn2Click();  // a year forward
    void BitBtn3Click();  // a month back
    void BitBtn4Click();  // a month forward
    void BitBtn5Click();  // today
    void BitBtn6Click();  // the About box
    void BitBtn7Click();  // one-month view
    void BitBtn8Click();  // three-month view
    void BitBtn9Click();  // stay on top, or back to normal
    void OneMonthLayout();
    void ParkNeighbours();  // the neighbour calendars on day 1, which every month has

    bool ThreeMonthView() const { return !BitBtn7->isHidden(); }
    TFormStyle FormStyle() const { return formStyle_; }

    // The window's outer edges and size, frame included, in screen coordinates.
    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return frameGeometry().width(); }
    int Height() const { return frameGeometry().height(); }
    void SetTop(int top) { move(x(), top); }
    void SetLeft(int left) { move(left, y()); }
    void SetHeight(int height);
    void ShowNextMonthCalendar();

private:
    QPushButton* MakeButton(const char* caption, QRect design, void (TForm1::*handler)());
    std::array<QWidget*, 21> ShiftedControls() const;
    void Refresh();
    void StepYears(int delta);
    void StepMonth(int delta);
    void ShiftControls(int dy);

    TFormStyle formStyle_ = fsNormal;
    bool aboutShown_ = false;
};

extern TForm1* Form1;

// The refresh: always RefreshMonths, then RefreshDays with the main, previous and next calendar.
void RefreshMonths();
void RefreshDays(TColorCalendar* main, TColorCalendar* previous, TColorCalendar* next);

// Whether a month has a month after it within the calendars' years (up to December 9999).
constexpr bool HasMonthAfter(int year, int month) { return year < 9999 || month < 12; }

// Today's date for the main calendar: before January 1901 the window opens on 1 January 1901.
QDate TodayForMainCalendar();

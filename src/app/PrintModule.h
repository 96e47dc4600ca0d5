// The printing module's function, for the module and for the window, which loads it only when it
// is asked to print, so that it starts without Qt's printing.
#pragma once

#include "DeadlineSheetContent.h"

class QWidget;

inline constexpr const char* PrintModuleFile = "ostaril_print.so";

// The system's print dialog over `parent`, then the year's sheet on the printer chosen, with the
// courts' closed days marked where `judicial` is not 0; 0 when printed or cancelled, or 1 with the
// reason in `failure`.
extern "C" __attribute__((visibility("default"))) int ostaril_print_year(QWidget* parent, int year, int judicial,
                                                                         char* failure, unsigned long failureSize);

// The deadlines' sheet of `content`: on the printer chosen in the system's print dialog over
// `parent`, or, where `pdfFile` names one, to that PDF file without a dialog, on Carta; 0 when
// printed or cancelled, or 1 with the reason in `failure`.
extern "C" __attribute__((visibility("default"))) int ostaril_print_deadlines(QWidget* parent,
                                                                              const DeadlineSheetContent* content,
                                                                              const char* pdfFile, char* failure,
                                                                              unsigned long failureSize);

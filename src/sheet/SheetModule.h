// The sheets module's functions, for the module and for festivos, which loads it.
#pragma once

#include "DeadlineSheetContent.h"

inline constexpr const char* SheetModuleFile = "festivos_sheet.so";

// Hands the PDF of a year's sheet (1..9999) to `write` in one piece, the courts' closed days
// marked where `judicial` is not 0; 0 when done, or 1 with the reason in `failure`.
extern "C" __attribute__((visibility("default"))) int festivos_year_sheet(
    int year, int a4, int judicial, void (*write)(const char* data, unsigned long size, void* context), void* context,
    char* failure, unsigned long failureSize);

// Hands the PDF of the deadlines' sheet to `write` in one piece, as DeadlineSheetPdf draws it; 0 when
// done, or 1 with the reason in `failure`.
extern "C" __attribute__((visibility("default"))) int festivos_deadline_sheet(
    const DeadlineSheetContent* content, int a4, void (*write)(const char* data, unsigned long size, void* context),
    void* context, char* failure, unsigned long failureSize);

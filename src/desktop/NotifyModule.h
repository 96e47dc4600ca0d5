// The notification module's function, for the module and for the reminders that load it.
#pragma once

#include "Modules.h"

inline constexpr const char* NotifyModuleFile = "festivos_notify.so";

// Shows one notification from Ostaril of a category ("x-ostaril.holiday"), urgent or normal; 0 when
// shown, or 1 with the reason in `failure`.
extern "C" __attribute__((visibility("default"))) int festivos_notify(const char* summary, const char* body,
                                                                      const char* category, int urgent,
                                                                      char* failure, unsigned long failureSize);

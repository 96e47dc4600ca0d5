// Desktop notifications for festivos, through libnotify: loaded only when a reminder is due, so
// that festivos' other commands start without it.
#include "NotifyModule.h"

#include <libnotify/notify.h>

#include <cstdio>

int festivos_notify(const char* summary, const char* body, const char* category, int urgent, char* failure,
                    unsigned long size)
{
    if (!notify_is_initted() && !notify_init("Ostaril")) {
        std::snprintf(failure, size, "no hay servicio de notificaciones");
        return 1;
    }
    NotifyNotification* notification = notify_notification_new(summary, body, "ostaril");
    notify_notification_set_hint(notification, "desktop-entry", g_variant_new_string("ostaril"));
    notify_notification_set_category(notification, category);
    notify_notification_set_urgency(notification, urgent ? NOTIFY_URGENCY_CRITICAL : NOTIFY_URGENCY_NORMAL);
    GError* error = nullptr;
    const bool shown = notify_notification_show(notification, &error);
    if (!shown)
        std::snprintf(failure, size, "no hay servicio de notificaciones (%s)", error ? error->message : "sin respuesta");
    if (error)
        g_error_free(error);
    g_object_unref(notification);
    notify_uninit();
    return shown ? 0 : 1;
}

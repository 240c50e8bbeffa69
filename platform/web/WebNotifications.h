#pragma once
#include "engine/platform/Notifications.h"

namespace zb {

// A page cannot remind anyone once it is closed, so the browser has no daily reminder: nothing is posted and
// the settings leave the reminder row out.
class WebNotifications : public RecordingNotifications {
public:
    WebNotifications() { SetAvailable(false); }
};

} // namespace zb

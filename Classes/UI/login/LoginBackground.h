#ifndef CLASSES_UI_LOGIN_LOGINBACKGROUND_H
#define CLASSES_UI_LOGIN_LOGINBACKGROUND_H

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// The layout of the animated background the update, login and server-list screens share.
constexpr const char* kLoginBackgroundLayout = "ui_login_back.ExportJson";

// Reads a copy of the background and puts it behind everything of the screen's root: below z
// order 0, where layouts start theirs, so that it never hides a widget the layout placed at 0.
// The copy, or null (with a log line) when the file cannot be read or there is no root.
engine::ui::Widget* AddLoginBackground(engine::ui::Widget* screenRoot);

#endif

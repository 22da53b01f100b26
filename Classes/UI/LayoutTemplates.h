#ifndef CLASSES_UI_LAYOUTTEMPLATES_H
#define CLASSES_UI_LAYOUTTEMPLATES_H

// Layouts cloned many times (shop cells, buy popups) are read from their file once and kept for
// the rest of the run; each use is a copy of the kept tree.

namespace engine {
namespace ui {
class Widget;
}
}  // namespace engine

// A copy of the layout at the path (from the content root, as "ui/x.ExportJson"), autoreleased;
// null, with a log line, when the file cannot be read.
engine::ui::Widget* CloneLayoutTemplate(const char* path);
// Lets go of every kept layout; the next use reads its file again.
void PurgeLayoutTemplates();

#endif

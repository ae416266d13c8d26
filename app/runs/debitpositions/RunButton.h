#pragma once
// A button of the run windows: named as the forms name it, captioned, and never the default, so that Enter in a
// field starts no run.

class QPushButton;
class QWidget;

namespace runs {

QPushButton *runButton(QWidget *parent, const char *name, const char *caption);

} // namespace runs

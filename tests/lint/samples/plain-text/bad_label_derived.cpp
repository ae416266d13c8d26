// A label class of its own that keeps Qt's guess.
#include <QLabel>

class NameLabel : public QLabel
{
public:
    using QLabel::QLabel;
};

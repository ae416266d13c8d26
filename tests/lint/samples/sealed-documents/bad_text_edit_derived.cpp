// A header part's editor of its own.
#include <QTextEdit>

class BandEdit : public QTextEdit
{
};

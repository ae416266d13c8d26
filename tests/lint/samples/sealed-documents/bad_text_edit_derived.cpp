// A header part's editor of its own.
class BandEdit : public QTextEdit
{
};

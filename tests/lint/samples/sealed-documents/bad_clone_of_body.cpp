// Qt's copy of a letter's body.
QTextDocument *copyOfBody(const richtext::Document &letter)
{
    return letter.body().clone();
}

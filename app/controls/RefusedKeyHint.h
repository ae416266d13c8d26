#pragma once
// The word below an input field that says why a typed character was not taken ("In diesem Feld sind nur Ziffern
// erlaubt."). It opens no window that takes the keys typed after it: it takes neither keys nor the focus, and it
// stays until the user leaves the field, or a few seconds have passed.

#include <QPointer>
#include <QString>

class QLabel;
class QTimer;
class QWidget;

namespace controls {

class RefusedKeyHint
{
public:
    // How long the hint stays when the user types on in the field.
    static constexpr int shownMs = 4000;

    // Shows the text below the input, anew for every refused character.
    void show(QWidget &input, const QString &text);
    void hide();
    // The hint's label while it is shown, for tests; nullptr otherwise.
    QLabel *shown() const;

private:
    QPointer<QLabel> m_label;
    QPointer<QTimer> m_timer;
};

} // namespace controls

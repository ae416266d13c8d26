#pragma once
// The check of the backup programs' rights: each button, pressed by a login without its right, opens no dialog and
// shows one message, the right's.

#include "ShownMessage.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QStringList>
#include <QWidget>
#include <vector>

inline void expectRefused(QWidget &panel, std::initializer_list<const char *> buttons,
                          std::vector<ShownMessage> &messages, const QStringList &formsShown)
{
    for (const char *button : buttons) {
        SCOPED_TRACE(button);
        messages.clear();
        auto *control = panel.findChild<QAbstractButton *>(QLatin1String(button));
        ASSERT_NE(control, nullptr);
        control->click();
        EXPECT_TRUE(formsShown.isEmpty());
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(messages[0].text.startsWith(QStringLiteral("Sie besitzen kein Recht")))
            << messages[0].text.toStdString();
    }
}

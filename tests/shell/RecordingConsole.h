#pragma once
// A debug console that keeps the lines the shell traces, for tests that run in debug mode.

#include "shell/DebugConsole.h"

#include <QStringList>

class RecordingConsole : public shell::DebugConsole
{
public:
    explicit RecordingConsole(QStringList &lines) : m_lines(lines) {}
    void Add(const QString &Text, int, bool, const QString &, const QString &) override { m_lines << Text; }

private:
    QStringList &m_lines;
};

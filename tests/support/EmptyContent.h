#pragma once
// A program window's content that does nothing: for tests of what opens programs, not of a program.

#include "shell/ContentControl.h"

class EmptyContent : public shell::ContentControl
{
public:
    void SetParentObj() override {}
    void Reload() override {}
    void ApplyMenu(qint16 /*ProgKey*/) override {}
};

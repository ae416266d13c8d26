#pragma once
// The spooler library's own control: a fixed printer picture that keeps its size. It has no part in printing.

#include "platform/PlainText.h"

class Druckspooler : public platform::PlainLabel
{
public:
    explicit Druckspooler(QWidget *parent = nullptr);
    ~Druckspooler() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
};

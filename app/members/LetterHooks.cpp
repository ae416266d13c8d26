#include "members/LetterHooks.h"

namespace members {

namespace {

LetterWriter &writer()
{
    static LetterWriter installed;
    return installed;
}

RecordPageFactory &pageFactory()
{
    static RecordPageFactory installed;
    return installed;
}

} // namespace

void setLetterWriter(LetterWriter value)
{
    writer() = std::move(value);
}

const LetterWriter &letterWriter()
{
    return writer();
}

void setCorrespondencePageFactory(RecordPageFactory factory)
{
    pageFactory() = std::move(factory);
}

const RecordPageFactory &correspondencePageFactory()
{
    return pageFactory();
}

} // namespace members

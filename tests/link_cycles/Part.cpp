// A library needs a source; the check looks only at the links.
int linkCyclesPart()
{
    return 0;
}

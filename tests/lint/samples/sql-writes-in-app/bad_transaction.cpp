// A transaction opened by a screen.
void keep(clsDbLayer &layer)
{
    DBTransaction transaction(layer);
}

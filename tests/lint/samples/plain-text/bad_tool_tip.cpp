// The payer's address as a tool tip.
void showPayer(QLabel &label, const clsADRESSENItem &payer)
{
    label.setToolTip(payer.FullAdress());
}

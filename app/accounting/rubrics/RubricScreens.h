#pragma once
// The rubric screens as the accounting window's links and the frame's accounting menu open them. Each works on the
// open fiscal year and does nothing while no client is current.

class QWidget;

namespace accounting::rubrics {

// "Auswertungsrubriken bearbeiten"
void Edit_Auswertungsrubriken(QWidget *parent);
// "Planbeträge bearbeiten"
void Edit_Planbetraege(QWidget *parent);
// "Zuordnung der Konten zu den Auswertungsrubriken"
void Zuordnung_Auswertungsrubriken(QWidget *parent);
// "Auswertungen von anderem Mandanten übernehmen"
void Auswertungen_Uebernehmen(QWidget *parent);

// Registers the list of evaluations (Tavoro.conFIBUAUSWERTUNGEN) with the frame.
void registerScreens();

} // namespace accounting::rubrics

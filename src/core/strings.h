#pragma once

#include <QDate>
#include <QString>
#include <QStringView>

namespace zolta {

// The number written at the start of a text (blanks, tabs and line feeds skipped,
// optional sign, digits, optional "." and digits); 0 when there is none.
double dValeur(QStringView text);
// dValeur rounded to the nearest integer.
int iValeur(QStringView text);
// A value of dValeur rounded as iValeur does (for a number read without a string).
int iArrondi(double valeur);

QString sChangeCaractere(const QString& text, const QString& searched, const QString& replacement);
QString sAvantSeparateur(const QString& text, const QString& separator);
QString sApresSeparateur(const QString& text, const QString& separator);
int iCompteSeparateur(const QString& text, const QString& separator);
QString sCaractere(const QString& text, int position);
bool bCaractereActif(const QString& text, int position);
QString sCoupeTexte(const QString& text, int width);
QString sNomFichierValide(const QString& text);
QString sSansNul(const QString& text);
QString sAujourdhui();
QString sDateTexte(const QDate& date); // "dd/mm/yyyy"

// Leading and trailing space characters removed (tabs and other characters kept).
QString sTrim(const QString& text);
QString sTrimRight(const QString& text);

} // namespace zolta

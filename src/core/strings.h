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
// A date as people and spreadsheets write it: "31/01/1999", "31/1/1999", "31.01.1999",
// "31-01-1999" or "1999-01-31" (blanks around it ignored). Invalid for anything else,
// a day that does not exist ("31/02/2027") included.
QDate dDateTexte(QStringView text);
// A date field that holds no date: empty, or only the blanks, underscores and slashes of
// an empty mask ("__/__/____").
bool bDateVide(QStringView text);

// Leading and trailing space characters removed (tabs and other characters kept).
QString sTrim(const QString& text);
QString sTrimRight(const QString& text);

} // namespace zolta

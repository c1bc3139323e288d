#pragma once
// Lists whose entries read "(code/complement)   description": the natures of operation of
// the report and transfer windows. The code and complement are read back from the leading
// parentheses only, so a "/" or ")" in the description never counts.

#include <QString>

class QComboBox;
namespace db {
class Recordset;
}

namespace ComboCodigo {

// "(" code, "/" complement when it is not empty, ")" and three blanks, the description.
QString Texto(const QString& codigo, const QString& complemento, const QString& descricao);

// Clears the list, adds `todos` (item data 0) when given, then one entry per row of rs from
// its current row on, of its columns named `codigo`, `complemento` and `descricao`.
void Preenche(QComboBox& caixa, db::Recordset& rs, const QString& codigo, const QString& complemento,
              const QString& descricao, const QString& todos = {});

// The code (text after "(" up to the first "/" or ")") and the complement (between that
// "/" and the next ")", empty when ")" comes first). False for a text that does not start
// with "(" or has no ")".
bool Le(const QString& texto, QString& codigo, QString& complemento);

}  // namespace ComboCodigo

#pragma once
// Pieces the delivery windows share: the titles of their messages, the code box and name
// list pairs of couriers and sellers, and the list query of the desk.

#include <QString>

class QComboBox;
class QLineEdit;
namespace db { class Recordset; }

namespace entregas {

inline const QString kTituloControle = QStringLiteral("Rezeza - Controle de Entregas");
inline const QString kTituloDialogos = QStringLiteral("Rezeza - Controles de Entregas");

// Choosing an entry of the list writes its code into the box; leaving the box chooses the
// entry whose code is the box's whole number, or none.
void LigaCodigoLista(QLineEdit* codigo, QComboBox* lista);
// The enabled staff of the current company with `status` ("T" couriers, "V" sellers), by
// name: the list cleared and filled (code as item data), no entry chosen, the box "0". False
// when the query could not be opened (the opening routine said so).
bool PreencheColaboradores(QComboBox* lista, QLineEdit* codigo, const QString& status);

// The deliveries with their order, courier, customer and seller (and, `completa`, the sale's
// time, total, condition and agreement company) of the current company: `condicoes` are
// appended to "where a.emp_codigo = ?" (the entregas row is "a", the order "b", the customer
// "d"); by date and order number.
QString SqlListaEntregas(bool completa, const QString& condicoes);

}  // namespace entregas

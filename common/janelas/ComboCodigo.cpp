#include "common/janelas/ComboCodigo.h"

#include "common/FuncoesDiv.h"
#include "platform/db/Recordset.h"

#include <QComboBox>

namespace ComboCodigo {

QString Texto(const QString& codigo, const QString& complemento, const QString& descricao) {
  QString t = QStringLiteral("(") + codigo;
  if (!complemento.isEmpty()) t += QStringLiteral("/") + complemento;
  return t + QStringLiteral(")   ") + descricao;
}

void Preenche(QComboBox& caixa, db::Recordset& rs, const QString& codigo, const QString& complemento,
              const QString& descricao, const QString& todos) {
  caixa.clear();
  if (!todos.isEmpty()) caixa.addItem(todos, 0);
  for (; !rs.Eof(); rs.MoveNext())
    caixa.addItem(Texto(FuncoesDiv::NuloTexto(rs.value(codigo)), FuncoesDiv::NuloTexto(rs.value(complemento)),
                        FuncoesDiv::NuloTexto(rs.value(descricao))));
}

bool Le(const QString& texto, QString& codigo, QString& complemento) {
  // Empty, not null: an empty complement is bound as '' (the stored value), never as Null.
  codigo = QStringLiteral("");
  complemento = QStringLiteral("");
  if (!texto.startsWith(QLatin1Char('('))) return false;
  const int fecha = texto.indexOf(QLatin1Char(')'), 1);
  if (fecha < 0) return false;
  const QString dentro = texto.mid(1, fecha - 1);
  const int barra = dentro.indexOf(QLatin1Char('/'));
  if (barra < 0) {
    codigo = dentro;
  } else {
    codigo = dentro.left(barra);
    complemento = dentro.mid(barra + 1);
  }
  return true;
}

}  // namespace ComboCodigo

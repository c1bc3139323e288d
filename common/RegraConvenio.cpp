#include "common/RegraConvenio.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/ui/App.h"

namespace RegraConvenio {

QString Colunas(int convenio, const QString& produto, QVariantList& valores) {
  using FuncoesDiv::NomeTabela;
  valores << convenio << convenio << produto;
  return QStringLiteral("(select con_regras from ") + NomeTabela(QStringLiteral("conveniadas")) +
         QStringLiteral(" where con_codigo = ? limit 1) as conv_regras, (select count(*) from ") +
         NomeTabela(QStringLiteral("produtos_regras_convenio")) +
         QStringLiteral(" where con_codigo = ? and prod_codigo = ?) as conv_produto");
}

bool Julga(db::Recordset& rs) {
  using namespace FuncoesDiv;
  if (NuloTexto(rs.value(QStringLiteral("conv_regras"))) != QLatin1String("S")) return true;
  if (NuloNumero(rs.value(QStringLiteral("conv_produto"))) > 0) return true;
  strMensagem = QStringLiteral("Esse produto não pode ser vendido para esse convênio!");
  strBotoes = QStringLiteral("64");
  strTitulo = ui::App::EXEName();
  Mensagem();
  return false;
}

}  // namespace RegraConvenio

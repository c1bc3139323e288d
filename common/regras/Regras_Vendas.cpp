#include "common/regras/Regras_Vendas.h"

#include "common/regras/RegraExclusao.h"

#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"

namespace Regras_Vendas {

bool rgr_excl_ped(const QString& emp_codigo, const QString& est_codigo, const QString& ped_numero,
                  const QString& ped_compl, bool transacaoPropria) {
  regras::RegraExclusao r;
  r.transacao = transacaoPropria ? regras::Transacao::Exclusoes : regras::Transacao::Nenhuma;
  r.localErro = QStringLiteral("Regras_vendas.rgr_excl_ped");
  r.linhasErro = {QStringLiteral("Não foi possível excluir o pedido!")};
  r.tituloErro = QStringLiteral("Exclusão Tabela pedidos");
  QVariantList chave;
  try {
    chave = {int(vb::CInt(emp_codigo)), int(vb::CInt(est_codigo)), vb::CLng(ped_numero), ped_compl};
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    regras::MostraFalha(r);
    return false;
  }
  const QStringList colunas{"emp_codigo", "est_codigo", "ped_numero", "ped_compl"};
  r.exclusoes = {
      {"Excluindo parcelas...", {"pedidos_parcelas", colunas, chave}},
      {"Excluindo itens...", {"pedidos_itens", colunas, chave}},
      {"Excluindo pedido...", {"pedidos", colunas, chave}},
  };
  return regras::Executa(r);
}

}  // namespace Regras_Vendas

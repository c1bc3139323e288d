#include "common/regras/Regras_Estoque.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/regras/MovEstoque.h"

#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"

namespace Regras_Estoque {

namespace {

using namespace FuncoesDiv;

// A quantity as the engine returns it: a number, or a plain decimal text; Null is 0.
vb::Currency quantidade(const QVariant& v) {
  if (!v.isValid() || vb::IsNull(v)) return {};
  if (v.typeId() == QMetaType::QString) return vb::Currency::parse(v.toString());
  return vb::Currency(v.toDouble());
}

}  // namespace

bool rgr_excl_est(const QString& emp_codigo, const QString& est_codigo, int est_docto) {
  ui::Screen& tela = ui::screen();
  tela.setMousePointer(ui::vbHourglass);
  MensagemStatus(QStringLiteral("Excluindo Lançamento..."));
  bool aberta = false;

  auto falha = [&] {
    const QString descricao = vb::Err().Description;
    if (aberta) {
      aberta = false;
      try {
        cnnBanco.RollbackTrans();
      } catch (const std::exception&) {
        // The connection is gone; the engine has dropped the transaction with it.
      }
    }
    GravaLogErro(QStringLiteral("Ajustes_Produto.rgr_excl_est"));
    tela.setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    strMensagem = QStringLiteral("Não foi possível excluir o Lançamento,\n\rverifique tabela de Estoque.\n\r") + descricao;
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Exclusão Tabela Estoque");
    Mensagem();
    return false;
  };

  try {
    vb::Err().Clear();
    const short emp = vb::CInt(emp_codigo);
    const short est = vb::CInt(est_codigo);
    const QVariantList chave{int(emp), int(est), est_docto};
    const QString condicao = QStringLiteral(" where emp_codigo = ? and est_codigo = ? and est_docto = ?");
    cnnBanco.BeginTrans();
    aberta = true;

    strSql = "select * from " + NomeTabela("estoque_detalhe") + condicao;
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, chave)) return falha();
    const QString sqlProduto = "select * from " + NomeTabela("produtos_detalhe") +
                               " where emp_codigo = ? and est_codigo = ? and prod_codigo = ?";
    for (; !adoRSAux2.Eof(); adoRSAux2.MoveNext()) {
      db::Recordset produto;
      if (!abretabela(produto, sqlProduto, cnnBanco, 0,
                      {int(intEmpresa), int(intEstab), NuloTexto(adoRSAux2.value("prod_codigo"))}))
        return falha();
      if (!produto.Eof()) {
        const vb::Currency atual = quantidade(produto.value("prod_estatual"));
        const vb::Currency linha = quantidade(adoRSAux2.value("est_quantidade"));
        const bool entrou = NuloTexto(adoRSAux2.value("est_operacao")) == "+";
        produto.setValue("dat_alteracao", ui::clock().today());
        produto.setValue("prod_estatual", QVariant(entrou ? atual - linha : atual + linha));
        produto.Update();
      }
      produto.Close();
      if (!GravaMovEstoque("D", emp, est, NuloNumero(adoRSAux2.value("est_indice")), {}, 0, 0, 0, 0, {}, {}, 0, 0))
        return falha();
    }

    FuncoesDiv::Executa("delete from " + NomeTabela("estoque_detalhe") + condicao, chave);
    FuncoesDiv::Executa("delete from " + NomeTabela("estoque") + condicao, chave);
    cnnBanco.CommitTrans();
    aberta = false;
    tela.setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    return true;
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    return falha();
  }
}

}  // namespace Regras_Estoque

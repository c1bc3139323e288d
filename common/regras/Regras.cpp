#include "common/regras/Regras.h"

#include "common/regras/RegraExclusao.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"

namespace Regras {

namespace {

// The party's own row: what its deletion and the postings that name it lock.
regras::Filtro linhaDaCliFor(const QString& cf_docto) { return {"clifor", {"cf_docto"}, {cf_docto}}; }

}  // namespace

bool TravaCliFor(const QString& cf_docto) { return TravaCliFor(cnnBanco, cf_docto); }

bool TravaCliFor(db::Connection& cn, const QString& cf_docto) {
  const regras::Filtro f = linhaDaCliFor(cf_docto);
  return cn.LockRows(FuncoesDiv::NomeTabela(f.tabela), f.colunas, f.valores, db::RowLock::KeyShare);
}

bool rgr_excl_clifor(const QString& empresa, const QString& cf_docto) {
  Q_UNUSED(empresa);
  const QVariantList doc{cf_docto};
  auto sonda = [&](const QString& status, const QString& tabela, const QString& coluna, const QString& recusa) {
    return regras::Sonda{status, {tabela, {coluna}, doc}, recusa};
  };
  const QString compras = QStringLiteral("Verificando existência de compras...");
  const QString ultimas = QStringLiteral(
      "Existem registros de últimas compra de Produto para esse cliente/fornecedor! Exclusão não permitida!");

  regras::RegraExclusao r;
  r.tituloRecusa = QStringLiteral("Exclusão de Cliente/Fornecedor");
  r.sondas = {
      sonda("Verificando existência de entradas...", "entrada", "cf_docto",
            "Existem registros de Entradas para esse cliente/fornecedor! Exclusão não permitida!"),
      sonda("Verificando existência de classes de compras...", "fornecedoresclasses", "codigofornecedor",
            "Existem classes de compras para esse cliente/fornecedor! Exclusão não permitida!"),
      sonda("Verificando existência de notas fiscais...", "nf_diversas", "cf_docto",
            "Existem Notas Fiscais cadastradas para esse cliente/fornecedor! Exclusão não permitida!"),
      sonda("Verificando existência de notas fiscais canceladas...", "nf_canceladas", "cf_docto",
            "Existem Notas Fiscais canceladas cadastradas para esse cliente/fornecedor! Exclusão não permitida!"),
      sonda("Verificando existência de contas a pagar...", "pagar", "cf_docto",
            "Existem registros no Contas a Pagar para esse cliente/fornecedor! Exclusão não permitida!"),
      sonda("Verificando existência de contas a receber...", "receber", "cf_docto",
            "Existem registros no Contas a Receber para esse cliente/fornecedor! Exclusão não permitida!"),
      sonda("Verificando existência de pedidos...", "pedidos", "cf_docto",
            "Existem registros de Pedidos para esse cliente/fornecedor! Exclusão não permitida!"),
      sonda("Verificando existência de orçamentos...", "orcservico", "cf_docto",
            "Existem registros de Orçamentos para esse cliente/fornecedor! Exclusão não permitida!"),
      sonda("Verificando existência de OS...", "ordservico", "cf_docto",
            "Existem registros de OS para esse cliente/fornecedor! Exclusão não permitida!"),
      sonda("Verificando existência de POS...", "pos", "cf_docto",
            "Existem registros de POS para esse cliente/fornecedor! Exclusão não permitida!"),
      sonda(compras, "produtos_detalhe", "prod_forultcompra", ultimas),
      sonda(compras, "produtos_detalhe", "prod_forpencompra", ultimas),
      sonda(compras, "produtos_detalhe", "prod_forantcompra", ultimas),
  };
  r.exclusoes = {
      {"Excluindo contatos...", {"contclifor", {"clifor_docto"}, doc}},
      {"Excluindo dados para faturamento", {"clifor_fat", {"cf_docto"}, doc}},
      {"Excluindo cliente/fornecedor...", {"clifor", {"cf_docto"}, doc}},
  };
  r.transacao = regras::Transacao::Tudo;
  r.linha = linhaDaCliFor(cf_docto);
  r.localErro = QStringLiteral("regras.rgr_excl_clifor");
  r.linhasErro = {QStringLiteral("Não foi possível excluir,"), QStringLiteral("verifique tabela.")};
  r.tituloErro = QStringLiteral("Exclusão Tabela clifor");
  return regras::Executa(r);
}

}  // namespace Regras

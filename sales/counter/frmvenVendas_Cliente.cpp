// The counter-sale window's customer: the billing defaults and nature of operation of a chosen
// customer, the credit check, the nature-of-operation lookup and the header checks.

#include "sales/counter/frmvenVendas.h"
#include "sales/counter/CabecalhoJanela.h"

#include "common/FuncoesDiv.h"
#include "common/ParamChaves.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Clock.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "sales/counter/LiberacaoVenda.h"
#include "sales/posting/RegrasPagamento.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace FuncoesDiv;

void frmvenVendas::ucsCliFor_Selecionado() {
  const QString docto = ucsCliFor->Docto();
  const auto fat = RegrasPagamento::LeFaturamento(docto);
  if (!fat) return;
  if (fat->existe) {
    if (fat->forma >= 0 && fat->forma < 4) optForma[fat->forma]->setChecked(true);
    if (!fat->vendedor.isNull()) {
      const int codigo = NuloNumero(fat->vendedor);
      const int i = Janelas::BuscaItemDataCombo(cmbVendedor, codigo);
      for (QComboBox* c : {cmbVendedor, cmbColab, cmbColabSer, cmbColabDev}) c->setCurrentIndex(i);
      for (QLineEdit* e : {tdbColab, tdbcolabSer, tdbColabDev}) e->setText(QString::number(codigo));
    }
    cmbVendedor_Click();
    if (!fat->condicao.isNull()) {
      const QSignalBlocker b(lstCondicoes);
      lstCondicoes->setCurrentRow(Janelas::BuscaItemDataLista(lstCondicoes, NuloNumero(fat->condicao)));
    }
    lstCondicoes_Click();
    if (!RegrasPagamento::MostraConvenio(*optForma[3], docto, RegrasPagamento::FonteConvenio::Terminal)) return;
  }
  naturezaELimite(cmbNatOper, tdbVend);
}

bool frmvenVendas::ConsisteCabecalho() {
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Pedidos");
  RegrasPagamento::Cabecalho c = CabecalhoDaJanela(*this);
  c.colabSer = cmbColabSer->currentIndex() >= 0;
  c.colabDev = cmbColabDev->currentIndex() >= 0;
  c.itens = xaVendaItens.UpperBound(1);
  c.servicos = xaVendaServicos.UpperBound(1);
  c.devolvidos = tdbTotDev->valorOuZero();
  c.tipoDevolucao = cmbCodigo->currentIndex() >= 0;
  const auto falha = RegrasPagamento::ConsisteCabecalho(
      c, [](const QString& t) { MensagemStatus(t); },
      [&]() -> std::optional<bool> {
        db::Recordset rs;
        strSql = QStringLiteral("select pos_numero from ") + NomeTabela("clifor_fat") + QStringLiteral(" where cf_docto = ?");
        if (!abretabela(rs, strSql, cnnBanco, 1, {c.docto})) return std::nullopt;
        return !rs.Eof() && NuloNumero(rs.value("pos_numero")) != 0;
      });
  if (!falha) return true;
  if (!falha->mensagem.isEmpty()) {
    strMensagem = falha->mensagem;
    strBotoes = QStringLiteral("64");
    strTitulo = QStringLiteral("Pedidos");
    Mensagem();
  }
  if (falha->aba >= 0) tabDados->setCurrentIndex(falha->aba);
  if (!falha->campo.isEmpty()) foco(findChild<QWidget*>(falha->campo));
  return false;
}

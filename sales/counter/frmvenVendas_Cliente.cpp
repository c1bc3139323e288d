// The counter-sale window's customer: the billing defaults and nature of operation of a chosen
// customer, the credit check, the nature-of-operation lookup and the header checks.

#include "sales/counter/frmvenVendas.h"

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
#include "sales/counter/RegrasPagamento.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>

using namespace FuncoesDiv;

void frmvenVendas::ucsCliFor_Selecionado() {
  const QString docto = ucsCliFor->Docto();
  db::Recordset rs;
  strSql = QStringLiteral("select cff_forma, col_codigo, cpr_num from ") + NomeTabela("clifor_fat") +
           QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {docto})) return;
  if (!rs.Eof()) {
    const QVariant forma = rs.value("cff_forma"), vendedor = rs.value("col_codigo"), condicao = rs.value("cpr_num");
    const int f = forma.isNull() ? -1 : NuloNumero(forma);
    if (f >= 0 && f < 4) optForma[f]->setChecked(true);
    if (!vendedor.isNull()) {
      const int codigo = NuloNumero(vendedor);
      const int i = Janelas::BuscaItemDataCombo(cmbVendedor, codigo);
      for (QComboBox* c : {cmbVendedor, cmbColab, cmbColabSer, cmbColabDev}) c->setCurrentIndex(i);
      for (QLineEdit* e : {tdbColab, tdbcolabSer, tdbColabDev}) e->setText(QString::number(codigo));
    }
    cmbVendedor_Click();
    if (!condicao.isNull()) {
      const QSignalBlocker b(lstCondicoes);
      lstCondicoes->setCurrentRow(Janelas::BuscaItemDataLista(lstCondicoes, NuloNumero(condicao)));
    }
    lstCondicoes_Click();
    strSql = QStringLiteral("select p.pos_descricao from ") + NomeTabela("pos") + QStringLiteral(" p, ") +
             NomeTabela("clifor_fat") +
             QStringLiteral(" f where p.emp_codigo = f.emp_codigo and p.est_codigo = f.est_codigo"
                            " and p.pos_numero = f.pos_numero and f.cf_docto = ?");
    if (!abretabela(rs, strSql, cnnBanco, 1, {docto})) return;
    if (!rs.Eof()) {
      optForma[3]->setToolTip(QStringLiteral("convênio com: ") + NuloTexto(rs.value("pos_descricao")));
      optForma[3]->setEnabled(true);
    } else {
      optForma[3]->setEnabled(false);
    }
  }
  strSql = QStringLiteral("select cf_ufent from ") + NomeTabela("clifor") + QStringLiteral(" where cf_docto = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {docto})) return;
  if (!rs.Eof()) {
    const QString uf = NuloTexto(rs.value("cf_ufent")).trimmed();
    strSql = QStringLiteral("select emp_uf from ") + NomeTabela("empresa") + QStringLiteral(" where emp_codigo = ?");
    if (!abretabela(rs, strSql, cnnBanco, 1, {intEmpresa})) return;
    const QString ufEmpresa = rs.Eof() ? QString() : NuloTexto(rs.value("emp_uf")).trimmed();
    cmbNatOper->setCurrentIndex(LocNO(cmbNatOper, ufEmpresa != uf, QString(), QString()));
  }
  if (ucsCliFor->Tag() == QLatin1String("Display")) return;
  ChecaLimite();
  if (!docto.isEmpty()) foco(tdbVend);
}

bool frmvenVendas::ChecaLimite() { return LiberacaoVenda::ChecaLimite(ucsCliFor->Docto()); }

int frmvenVendas::LocNO(QComboBox* lista, bool outraUF, const QString& codigo, const QString& complemento) {
  QString cod = codigo, comp = complemento;
  if (cod.isEmpty() && comp.isEmpty())
    std::tie(cod, comp) = RegrasPagamento::NaturezaPadrao(
        Param::LeParametro(outraUF ? Param::NaturezaOperacaoOutraUF : Param::NaturezaOperacaoMesmaUF));
  QStringList textos;
  for (int i = 0; i < lista->count(); ++i) textos << lista->itemText(i);
  return RegrasPagamento::LocNO(textos, cod, comp);
}

bool frmvenVendas::ConsisteCabecalho() {
  strBotoes = QStringLiteral("64");
  strTitulo = QStringLiteral("Pedidos");
  RegrasPagamento::Cabecalho c;
  c.numero = tdbNumPed->valor();
  c.complemento = tdbComplemto->text();
  c.docto = ucsCliFor->Docto();
  c.nomeDigitado = ucsCliFor->Nome();
  c.vendedor = cmbVendedor->currentIndex() >= 0;
  c.colab = cmbColab->currentIndex() >= 0;
  c.colabSer = cmbColabSer->currentIndex() >= 0;
  c.colabDev = cmbColabDev->currentIndex() >= 0;
  c.natureza = cmbNatOper->currentIndex() >= 0;
  c.convenio = optForma[3]->isChecked();
  c.data = tdbDataPed->data().has_value();
  c.condicao = lstCondicoes->currentRow() >= 0;
  c.orcamento = optStatus[0]->isChecked();
  c.tabela = lstTabelas->currentRow() >= 0;
  c.itens = xaVendaItens.UpperBound(1);
  c.servicos = xaVendaServicos.UpperBound(1);
  c.abaAtual = tabDados->currentIndex();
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

#include "printing/frmvenVendasComandaReImp.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/regras/Impressoras.h"
#include "customers/ZeltoBrumo.h"
#include "fiscal/CupomFiscal.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Currency.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/ListGrid.h"
#include "printing/ImpPedOrc.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

constexpr char kTituloReImp[] = "Reimpressão de Comprovantes";

void mensagemReImp(const QString& texto, const char* botoes) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = QString::fromUtf8(kTituloReImp);
  Mensagem();
}

bool perguntaReImp(const QString& texto) {
  mensagemReImp(texto, "36");
  return strResposta == QLatin1String("6");
}

void erroReImp(const QString& descricao) {
  mensagemReImp(QStringLiteral("Ocorreu um erro na reimpressão. ") + descricao, "64");
}

}  // namespace

frmvenVendasComandaReImp::frmvenVendasComandaReImp(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmvenVendasComandaReImp"));
  setWindowTitle(QStringLiteral("Rezeza - Reimpressão de Comprovante"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  resize(642, 443);  // 9630 x 6645 twips

  auto* raiz = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  ucsCliFor = new ZeltoBrumo(this);
  ucsCliFor->setObjectName(QStringLiteral("ucsCliFor"));
  ucsCliFor->setCaption(QStringLiteral("Cliente"));
  ucsCliFor->setSemcadastro(true);
  topo->addWidget(ucsCliFor, 1);
  auto* direita = new QVBoxLayout;
  fraDataPedido = new QGroupBox(this);
  fraDataPedido->setObjectName(QStringLiteral("fraDataPedido"));
  auto* data = new QHBoxLayout(fraDataPedido);
  lblPED_EMISSAO = new QLabel(QStringLiteral("Data :"), fraDataPedido);
  lblPED_EMISSAO->setObjectName(QStringLiteral("lblPED_EMISSAO"));
  lblPED_EMISSAO->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
  tdbPED_EMISSAO = new CaixaData(fraDataPedido);
  tdbPED_EMISSAO->setObjectName(QStringLiteral("tdbPED_EMISSAO"));
  data->addWidget(lblPED_EMISSAO);
  data->addWidget(tdbPED_EMISSAO);
  direita->addWidget(fraDataPedido);
  auto* botoes = new QHBoxLayout;
  cmdLimpar = new QPushButton(QStringLiteral("Limpar Filtros"), this);
  cmdLimpar->setObjectName(QStringLiteral("cmdLimpar"));
  cmdLimpar->setToolTip(QStringLiteral("Limpar filtros..."));
  cmdFiltrar = new QPushButton(QStringLiteral("Filtrar Pedidos"), this);
  cmdFiltrar->setObjectName(QStringLiteral("cmdFiltrar"));
  cmdFiltrar->setToolTip(QStringLiteral("Filtrar pedidos de acordo com critérios selecionados..."));
  botoes->addWidget(cmdLimpar);
  botoes->addWidget(cmdFiltrar);
  direita->addLayout(botoes);
  topo->addLayout(direita);
  raiz->addLayout(topo);

  gridDados = new widgets::ListGrid(this);
  gridDados->setObjectName(QStringLiteral("gridDados"));
  widgets::LayoutGrade colunas{{{QStringLiteral("ped_numero"), QStringLiteral("Pedido")},
                                {QStringLiteral("ped_compl"), QStringLiteral("Compl.")},
                                {QStringLiteral("ped_hora_venda"), QStringLiteral("Data/Hora")},
                                {QStringLiteral("cf_nome"), QStringLiteral("Nome Cliente")},
                                {QStringLiteral("ped_total"), QStringLiteral("Total")}}};
  colunas.colunas[4].formato = QStringLiteral("###,###,##0.00");
  gridDados->setLayoutGrade(colunas);
  gridDados->setAlternatingRowColors(true);
  gridDados->setSortingEnabled(true);
  // Whole rows, and Tab leaves the list for the next control instead of walking its cells
  // (which moved the current row, the one the reprint takes).
  gridDados->setSelectionBehavior(QAbstractItemView::SelectRows);
  gridDados->setSelectionMode(QAbstractItemView::SingleSelection);
  gridDados->setTabKeyNavigation(false);
  raiz->addWidget(gridDados, 1);

  auto* baixo = new QHBoxLayout;
  auto* opcoes = new QVBoxLayout;
  optComprovante = new QRadioButton(QStringLiteral("Comprovante"), this);
  optComprovante->setObjectName(QStringLiteral("optComprovante"));
  optComprovante->setChecked(true);
  optCupomFiscal = new QRadioButton(QStringLiteral("Cupom Fiscal"), this);
  optCupomFiscal->setObjectName(QStringLiteral("optCupomFiscal"));
  optCupomFiscal->setVisible(false);
  opcoes->addWidget(optComprovante);
  opcoes->addWidget(optCupomFiscal);
  baixo->addLayout(opcoes);
  baixo->addStretch();
  cmdImprimir = new QPushButton(QStringLiteral("Reimprimir"), this);
  cmdImprimir->setObjectName(QStringLiteral("cmdImprimir"));
  cmdImprimir->setToolTip(QStringLiteral("Reimprimir comprovante / cupom fiscal..."));
  cmdImprimir->setAutoDefault(false);
  baixo->addWidget(cmdImprimir);
  raiz->addLayout(baixo);
  for (QPushButton* b : {cmdLimpar, cmdFiltrar}) b->setAutoDefault(false);

  connect(cmdFiltrar, &QPushButton::clicked, this, &frmvenVendasComandaReImp::cmdFiltrar_Click);
  connect(cmdLimpar, &QPushButton::clicked, this, &frmvenVendasComandaReImp::cmdLimpar_Click);
  connect(cmdImprimir, &QPushButton::clicked, this, &frmvenVendasComandaReImp::cmdImprimir_Click);

  MensagemStatus(QString());
  ui::screen().setMousePointer(ui::vbDefault);
  tdbPED_EMISSAO->setData(ui::clock().today());
  FiltraPedidos(true);
}

void frmvenVendasComandaReImp::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
    // Enter presses the focused button; elsewhere it moves on (a dialog would otherwise take it
    // for its default button).
    if (auto* botao = qobject_cast<QPushButton*>(focusWidget()); botao && botao->isEnabled()) botao->click();
    else focusNextChild();
    return;
  }
  QDialog::keyPressEvent(e);
}

QString frmvenVendasComandaReImp::ConsultaLista(const QString& colunas, QVariantList& valores) const {
  QString sql = "select " + colunas + " from" + NomeTabela("pedidos") + "a left join" + NomeTabela("clifor") +
                "b on b.cf_docto = a.cf_docto where a.emp_codigo = ? and a.est_codigo = ?"
                " and (a.ped_status is null or a.ped_status <> ?)";
  // A cancelled order (status 3) has no sale to print again.
  valores = {int(intEmpresa), int(intEstab), 3};
  if (const auto dia = tdbPED_EMISSAO->data()) {
    sql += " and a.ped_emissao = ?";
    valores << *dia;
  }
  const QString docto = ucsCliFor->Docto().trimmed();
  if (!docto.isEmpty()) {
    sql += " and a.cf_docto = ?";
    valores << docto;
  }
  return sql;
}

void frmvenVendasComandaReImp::FiltraPedidos(bool silencioso) {
  QVariantList valores;
  strSql = ConsultaLista(QStringLiteral("a.ped_numero, a.ped_compl, a.ped_hora_venda, a.cf_docto, b.cf_nome, "
                                        "a.ped_difer, a.ped_total, a.movto_seq, a.ped_data, a.login_id"),
                         valores) +
           " order by a.ped_hora_venda desc";
  if (!abretabela(adoRSLista, strSql, cnnBanco, 1, valores)) {
    gridDados->Vincula(nullptr);
    return;
  }
  gridDados->Vincula(&adoRSLista);
  // Each column as wide as what it shows, the last taking the rest of the list.
  gridDados->resizeColumnsToContents();
  gridDados->horizontalHeader()->setStretchLastSection(true);
  if (adoRSLista.Eof() && !silencioso)
    mensagemReImp(QStringLiteral("Nenhum pedido encontrado com os critérios de pesquisa utilizados."), "64");
}

bool frmvenVendasComandaReImp::ListaVazia() const {
  return !adoRSLista.isOpen() || adoRSLista.RecordCount() == 0;
}

void frmvenVendasComandaReImp::cmdFiltrar_Click() { FiltraPedidos(false); }

void frmvenVendasComandaReImp::cmdLimpar_Click() {
  ucsCliFor->setDocto(QString());
  tdbPED_EMISSAO->setData(QVariant());
  tdbPED_EMISSAO->setFocus();
}

void frmvenVendasComandaReImp::cmdImprimir_Click() {
  // The failures of the reprint's own steps end it with one message; the window stays open.
  try {
    if (optComprovante->isChecked())
      ReimprimeComprovante();
    else if (optCupomFiscal->isChecked())
      ReimprimeCupom();
  } catch (const vb::Error& e) {
    ui::screen().setMousePointer(ui::vbDefault);
    erroReImp(e.description());
  }
}

void frmvenVendasComandaReImp::ImprimeProtocolo(int numero, const QString& complemento) {
  if (LeParametro(6, QStringLiteral("97"), false, QStringLiteral("GERAL")) == QLatin1String("S"))
    ImpPedOrc::ImprimeProtocoloEntrega(numero, complemento, ImpressoraTexto(8, strEstacao));
}

void frmvenVendasComandaReImp::ReimprimeComprovante() {
  if (ListaVazia()) {
    mensagemReImp(QStringLiteral("Não é possível reimprimir. Não há nenhum pedido na lista."), "64");
    return;
  }
  if (!perguntaReImp(QStringLiteral("Confirma reimpressão de comprovante para o pedido selecionado?"))) return;
  const int numero = vb::CLng(adoRSLista.value("ped_numero"));
  const QString complemento = NuloTexto(adoRSLista.value("ped_compl"));
  ImpPedOrc::ImprimePedido(numero, complemento, ImpressoraTexto(8, strEstacao), 2, false);
  ImprimeProtocolo(numero, complemento);
}

bool frmvenVendasComandaReImp::LePagamentos(const QVariant& login, const QVariant& movto, const QVariant& data) {
  const QDate dia = vb::CDate(data).date();
  strSql = "select b.esp_valor, c.esp_descricao, b.esp_codigo from mov_caixa_esp b inner join mov_caixa a on "
           "a.emp_codigo = b.emp_codigo and a.cx_data = b.cx_data and a.login_id = b.login_id inner join especies c on "
           "c.esp_codigo = b.esp_codigo where b.emp_codigo = ? and b.login_id = ? and a.movto_seq = ? and a.cx_data >= ? "
           "and a.cx_data < ? order by b.id";
  if (!abretabela(adoRSPagamentos, strSql, cnnBanco, 1, {int(intEmpresa), login, movto, dia, dia.addDays(1)})) return false;
  for (; !adoRSPagamentos.Eof(); adoRSPagamentos.MoveNext()) {
    const QVariant valor = adoRSPagamentos.value("esp_valor");
    // A negative row is the change given back, not a payment.
    if (vb::IsNull(valor) || vb::CDbl(valor) < 0) continue;
    const int r = xaPagamentos.AppendRow();
    xaPagamentos(r, 0) = NuloTexto(adoRSPagamentos.value("esp_codigo"));
    xaPagamentos(r, 1) = NuloTexto(adoRSPagamentos.value("esp_descricao"));
    xaPagamentos(r, 2) = vb::CDbl(valor);
  }
  adoRSPagamentos.Close();
  return true;
}

void frmvenVendasComandaReImp::ReimprimeCupom() {
  if (ListaVazia()) {
    mensagemReImp(QStringLiteral("Não é possível reimprimir. Não há nenhum pedido na lista."), "64");
    return;
  }
  if (!perguntaReImp(QStringLiteral("Confirma (re)impressão do cupom fiscal para o pedido selecionado?"))) return;
  xaPagamentos.ReDim(1, 0, 0, 2);
  const int numero = vb::CLng(adoRSLista.value("ped_numero"));
  const QString complemento = NuloTexto(adoRSLista.value("ped_compl"));

  // The order as the list shows it, read again: false when it cannot be read (told), raises
  // when it is no longer there to print.
  const auto releOrdem = [&]() -> bool {
    QVariantList valores;
    strSql = ConsultaLista(QStringLiteral("a.ped_numero, a.movto_seq, a.login_id"), valores) +
             " and a.ped_numero = ? and a.ped_compl = ? order by a.ped_hora_venda desc";
    valores << numero << complemento;
    if (!abretabela(adoRSCupom, strSql, cnnBanco, 1, valores)) return false;
    if (!adoRSCupom.Eof()) return true;
    // Cancelled since the list was read, or the filters were changed.
    QSqlQuery q = cnnBanco.Run("select ped_status from" + NomeTabela("pedidos") +
                                   "where emp_codigo = ? and est_codigo = ? and ped_numero = ? and ped_compl = ?",
                               {int(intEmpresa), int(intEstab), numero, complemento});
    if (q.next() && q.value(0).toInt() == 3)
      throw vb::Error(3021, QStringLiteral("O pedido %1 está cancelado: não há cupom fiscal a imprimir.").arg(numero));
    throw vb::Error(3021, QStringLiteral("O pedido %1 não está mais entre os filtrados.").arg(numero));
  };
  if (!releOrdem()) return;
  if (!LePagamentos(adoRSCupom.value("login_id"), adoRSCupom.value("movto_seq"), adoRSLista.value("ped_data"))) {
    erroReImp(QString());
    return;
  }

  const QString estacao =
      LeParametro(6, QStringLiteral("123"), true, QStringLiteral("GERAL")) == QLatin1String("N") ? QStringLiteral("GERAL")
                                                                                                : strEstacao;
  const QString modelo = LeParametro(6, QStringLiteral("08"), false, estacao).toUpper();
  // The buyer question before the transaction: no station waits on the answer.
  const ImpPedOrc::RespostaComprador comprador =
      CupomFiscal::TemCupom(vb::CCur(adoRSLista.value("ped_total")))
          ? CupomFiscal::CompradorDoPedido(modelo, CupomFiscal::ModelosReimpressao(), numero, complemento)
          : ImpPedOrc::RespostaComprador();
  // The coupon rewrites the sale's coupon and till numbers: a refused coupon leaves them as they were.
  bool emitido = false;
  cnnBanco.BeginTrans();
  try {
    // Judged again under the order's lock: another station may have cancelled it while the
    // buyer question was open, and none can now until the coupon is written.
    cnnBanco.LockRows(QStringLiteral("pedidos"), {"emp_codigo", "est_codigo", "ped_numero", "ped_compl"},
                      {int(intEmpresa), int(intEstab), numero, complemento}, db::RowLock::Update);
    if (!releOrdem()) {
      cnnBanco.RollbackTrans();
      return;
    }
    emitido = CupomFiscal::Emite(modelo, CupomFiscal::ModelosReimpressao(), numero, complemento,
                                 vb::CCur(adoRSLista.value("ped_difer")), xaPagamentos,
                                 vb::CCur(adoRSLista.value("ped_total")), comprador);
  } catch (...) {
    cnnBanco.RollbackTrans();
    throw;
  }
  if (!emitido) {
    cnnBanco.RollbackTrans();
    erroReImp(QString());
    return;
  }
  cnnBanco.CommitTrans();
  ui::screen().setMousePointer(ui::vbDefault);
  ImprimeProtocolo(numero, complemento);
}

#include "reports/manutencao/frmVenComandasAbertas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Error.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/ListGrid.h"
#include "platform/widgets/KitJanela.h"
#include "reports/DesenhoVendas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

const QString kNaoAberta = QStringLiteral("Esta comanda não está aberta ou não está cadastrada!");

void avisoComanda(const QString& texto, const QString& botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = botoes;
  strTitulo = titulo;
  Mensagem();
}

}  // namespace

frmVenComandasAbertas::frmVenComandasAbertas() {
  setObjectName(QStringLiteral("frmVenComandasAbertas"));
  setWindowTitle(QStringLiteral("Consulta Comandas Abertas"));
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  auto* corpo = new QVBoxLayout(this);
  auto* g = new QGridLayout;
  tdbComanda = new CaixaNumero(this, QStringLiteral("#####0"));
  tdbComanda->setObjectName(QStringLiteral("tdbComanda"));
  tdbComanda->setMaximo(999999);
  tdbComanda->setNegativos(false);
  tdbData = widgets::Novo<QLineEdit>("tdbData", this);
  tdbPedido = widgets::Novo<QLineEdit>("tdbPedido", this);
  tdbVend = widgets::Novo<QLineEdit>("tdbVend", this);
  tdbValor = widgets::Novo<QLineEdit>("tdbValor", this);
  const QList<QPair<QString, QWidget*>> campos{{QStringLiteral("Comanda:"), tdbComanda},
                                               {QStringLiteral("Data:"), tdbData},
                                               {QStringLiteral("Pedido:"), tdbPedido},
                                               {QStringLiteral("Vendedor:"), tdbVend},
                                               {QStringLiteral("Valor:"), tdbValor}};
  int linha = 0;
  for (const auto& [rotulo, caixa] : campos) {
    auto* l = new QLabel(rotulo, this);
    l->setObjectName(QStringLiteral("Label%1").arg(linha + 1));
    g->addWidget(l, linha, 0);
    g->addWidget(caixa, linha, 1);
    ++linha;
  }
  corpo->addLayout(g);
  grdItens = new widgets::ListGrid(this);
  grdItens->setObjectName(QStringLiteral("grdItens"));
  widgets::LayoutGrade layout;
  layout.colunas = {{QStringLiteral("prod_codigo"), QStringLiteral("Código"), 80},
                    {QStringLiteral("item_descr"), QStringLiteral("Produto"), 240},
                    {QStringLiteral("item_total"), QStringLiteral("Valor"), 80}};
  layout.colunas[2].formato = QStringLiteral("###,###,##0.00");
  grdItens->setLayoutGrade(layout);
  grdItens->setMantemColunas(true);
  corpo->addWidget(grdItens, 1);
  auto* botoes = new QHBoxLayout;
  cmdImprime = new QPushButton(QStringLiteral("Limpar Comanda"), this);
  cmdImprime->setObjectName(QStringLiteral("cmdImprime"));
  Command1 = new QPushButton(QStringLiteral("Nova Consulta"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  botoes->addStretch();
  botoes->addWidget(cmdImprime);
  botoes->addWidget(Command1);
  corpo->addLayout(botoes);
  connect(cmdImprime, &QPushButton::clicked, this, &frmVenComandasAbertas::cmdImprime_Click);
  connect(Command1, &QPushButton::clicked, this, &frmVenComandasAbertas::Command1_Click);
  tdbComanda->installEventFilter(this);
  setMinimumSize(440, 380);
  ProtocoloBotoes::Participa(this, nullptr, ProtocoloBotoes::SemTeclas);
}

int frmVenComandasAbertas::numeroDigitado() const {
  const auto v = tdbComanda->valor();
  return v ? int(*v) : 0;
}

bool frmVenComandasAbertas::eventFilter(QObject* o, QEvent* e) {
  if (o == tdbComanda && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      if (const int n = numeroDigitado(); n > 0) Consulta(n);
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

bool frmVenComandasAbertas::Consulta(int comanda) {
  strSql = "select a.ped_data, a.ped_numero, a.ped_total, b.col_nome, c.prod_codigo, c.item_descr, c.item_total from" +
           NomeTabela("pedidos") + "a," + NomeTabela("colaboradores") + "b," + NomeTabela("pedidos_itens") +
           "c where a.emp_codigo = ? and a.est_codigo = ? and a.ped_status = 0 and a.ped_auxiliar = ?"
           " and a.emp_codigo = b.emp_codigo and a.col_codigo = b.col_codigo and a.emp_codigo = c.emp_codigo"
           " and a.est_codigo = c.est_codigo and a.ped_numero = c.ped_numero and a.ped_compl = c.ped_compl";
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 0, {int(intEmpresa), int(intEstab), comanda})) return false;
  if (adoRSAux2.Eof()) {
    avisoComanda(kNaoAberta, QStringLiteral("64"), QStringLiteral("Mensagem"));
    return false;
  }
  tdbData->setText(relatorios::TextoData(adoRSAux2.value("ped_data")));
  tdbPedido->setText(NuloTexto(adoRSAux2.value("ped_numero")));
  tdbVend->setText(NuloTexto(adoRSAux2.value("col_nome")));
  // The plain number text, without fixed decimals.
  tdbValor->setText(QString::number(adoRSAux2.value("ped_total").toString().toDouble(), 'g', 15).replace(u'.', u','));
  grdItens->Vincula(&adoRSAux2);
  mostrada_ = comanda;
  return true;
}

void frmVenComandasAbertas::cmdImprime_Click() {
  const int digitada = numeroDigitado();
  if (digitada <= 0) return;
  // A number typed since the last lookup is shown first: the question is about what is shown.
  if (digitada != mostrada_ && !Consulta(digitada)) return;
  avisoComanda(QStringLiteral("Deseja realmente limpar essa comanda?"), QStringLiteral("36"), QStringLiteral("Pergunta"));
  if (strResposta != QLatin1String("6")) return;
  strCmd = "update" + NomeTabela("pedidos") +
           "set ped_auxiliar = 0 where emp_codigo = ? and est_codigo = ? and ped_status = 0 and ped_auxiliar = ?";
  int linhas = 0;
  try {
    linhas = cnnBanco.Execute(strCmd, {int(intEmpresa), int(intEstab), mostrada_});
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(objectName() + QStringLiteral(".cmdImprime_Click"));
    avisoComanda(QStringLiteral("Não foi possível limpar a comanda!") + QStringLiteral("\r") + QString::fromUtf8(e.what()),
                 QStringLiteral("16"), QStringLiteral("Mensagem"));
    return;
  }
  if (linhas <= 0) {
    avisoComanda(kNaoAberta, QStringLiteral("64"), QStringLiteral("Mensagem"));
    return;
  }
  avisoComanda(QStringLiteral("Comanda limpa!"), QStringLiteral("64"), QStringLiteral("Mensagem"));
  Command1_Click();
}

void frmVenComandasAbertas::Command1_Click() {
  tdbComanda->setValor(0);
  tdbData->clear();
  tdbPedido->clear();
  tdbVend->clear();
  tdbValor->clear();
  mostrada_ = 0;
  strSql = "select prod_codigo, item_descr, item_total from" + NomeTabela("pedidos_itens") + "where emp_codigo = ?";
  if (!abretabela(adoRSAux7, strSql, cnnBanco, 0, {9999})) return;
  grdItens->Vincula(&adoRSAux7);
  tdbComanda->setFocus();
}

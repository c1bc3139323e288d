#include "sales/transfers/frmVendasTransferencia.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "common/shell/ProtocoloBotoes.h"
#include "customers/ZeltoBrumo.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Error.h"
#include "platform/vb/Format.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"
#include "platform/widgets/KitJanela.h"
#include "platform/widgets/ListGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using vb::Currency;
namespace Rt = RegrasTransferencia;

frmVendasTransferencia::frmVendasTransferencia(QWidget* parent)
    : TelaTransferencia(QStringLiteral("frmVendasTransferencia"), QStringLiteral("Transferência de Rezeza"),
                        {QStringLiteral("Nº. PEDIDO"), QStringLiteral("CÓDIGO"), QStringLiteral("DESCRIÇÃO"),
                         QStringLiteral("QTD"), QStringLiteral("VL UNIT"), QStringLiteral("VL TOTAL")},
                        parent) {
  setProperty("Tag", QStringLiteral("NNNSNN"));
  tdbNPedido->setMascara(QStringLiteral("999999"));
  tdbCodProd = new QLineEdit(this);
  tdbCodProd->setObjectName(QStringLiteral("tdbCodProd"));
  tdbCodProd->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,13}")), tdbCodProd));
  tdbPreco = new QLineEdit(this);
  tdbPreco->setObjectName(QStringLiteral("tdbPreco"));

  auto* corpo = new QVBoxLayout(this);
  corpo->addLayout(cabecalho(QStringLiteral("Nat. Operação :")));
  corpo->addWidget(ucsCliFor);
  corpo->addLayout(linhaEntrada(tdbCodProd, tdbPreco));
  corpo->addWidget(grdTransferencia, 1);
  corpo->addWidget(lblTotal);

  // A mistaken line is deleted in the grid; the header and the total shown stay until the next
  // reading of the lines.
  grdTransferencia->setPermiteExcluir(true);
  linhasExcluiveis_ = true;
  for (QWidget* w : std::initializer_list<QWidget*>{tdbCodProd, tdbDescricao, cmbVendedor, cmbCondicoes})
    w->installEventFilter(this);

  objFormAtivo = this;
  ProtocoloBotoes::Participa(this, nullptr, ProtocoloBotoes::SemTeclas);
  ProtocoloBotoes::AtivaBotoes();
  if (!CarregaListas()) return;
  LimpaCabecalho();
}

QString frmVendasTransferencia::codigoEntrada() const { return tdbCodProd->text(); }
QString frmVendasTransferencia::precoEntrada() const { return tdbPreco->text(); }
void frmVendasTransferencia::focoAposParte() { foco(tdbVend); }

bool frmVendasTransferencia::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    const auto r = static_cast<QFocusEvent*>(e)->reason();
    if (r == Qt::ActiveWindowFocusReason || r == Qt::PopupFocusReason) return false;
    if (o == cmbVendedor && cmbVendedor->currentText().isEmpty()) tdbVend->clear();
    if (o == cmbCondicoes && cmbCondicoes->currentText().isEmpty()) tdbCP->clear();
    return false;
  }
  if (e->type() != QEvent::KeyPress) return false;
  const int k = static_cast<QKeyEvent*>(e)->key();
  if (k != Qt::Key_Return && k != Qt::Key_Enter) return false;
  if ((o == tdbCodProd && !tdbCodProd->text().isEmpty()) || (o == tdbDescricao && !tdbDescricao->text().isEmpty())) {
    LocalizarInserirProduto();
    return true;
  }
  return false;
}

bool frmVendasTransferencia::buscaProduto(db::Recordset& rs, bool ambas) {
  strSql = QStringLiteral("select a.prod_codigo, a.prod_descr, b.pre_valor from") + NomeTabela("produtos") +
           QStringLiteral("a inner join") + NomeTabela("precos") + QStringLiteral("b on a.prod_codigo = b.prod_codigo where 1 = 1");
  QVariantList v;
  filtroProduto(strSql, v, ambas);
  return abretabela(rs, strSql, cnnBanco, 1, v);
}

void frmVendasTransferencia::LocalizarInserirProduto() {
  localizaProduto([this](db::Recordset& rs, bool ambas) { return buscaProduto(rs, ambas); },
                  [this](db::Recordset& rs) {
                    tdbCodProd->setText(NuloTexto(rs.value("prod_codigo")));
                    tdbDescricao->setText(NuloTexto(rs.value("prod_descr")));
                    const QVariant p = rs.value("pre_valor");
                    tdbPreco->setText(p.isNull() ? QString() : vb::Format(p, QStringLiteral("0.00")));
                  },
                  tdbDescricao, true);
}

void frmVendasTransferencia::consisteCampo() {
  blnCamposOk = confere({
      {QStringLiteral("Consistindo Número do Pedido..."),
       [this] { return tdbNPedido->valor().trimmed().isEmpty() || vb::Val(tdbNPedido->valor()) <= 0; },
       QStringLiteral("Você deve preencher o Número do Pedido!!!"), tdbNPedido},
      checaVendedor(),
      checaNatureza(),
      checaCondicao(),
      checaProduto(tdbCodProd),
      {QStringLiteral("Consistindo o Preço Produto..."),
       [this] { return tdbPreco->text().trimmed().isEmpty() || !Currency::tryParse(tdbPreco->text()); },
       QStringLiteral("Voce deve preencher o Preço do Produto!!!"), tdbPreco},
      {QStringLiteral("Consistindo quantidade..."), [this] { return tdbQtd->text().trimmed().isEmpty(); },
       QStringLiteral("Você deve preenche a quantidade do produto."), tdbQtd},
      checaCliente(),
  });
}

void frmVendasTransferencia::Incluir() {
  consisteCampo();
  if (!blnCamposOk) return;
  Rt::Chave k = chaveTela();
  Rt::Linha l;
  l.prod_codigo = tdbCodProd->text();
  l.item_descr = tdbDescricao->text();
  l.vlunit = *Currency::tryParse(tdbPreco->text());
  l.qtde = tdbQtd->valorOuZero().round(0);
  l.col_codigo = QVariant(int(vb::Val(tdbVend->text())));
  naturezaTela(l.natoper, l.nocomp);

  db::Recordset rs;
  strSql = QStringLiteral("select a.prod_estatual, a.prod_cusme from") + NomeTabela("produtos_detalhe") + QStringLiteral("a inner join") +
           NomeTabela("produtos") +
           QStringLiteral("b on a.prod_codigo = b.prod_codigo where a.emp_codigo = ? and a.est_codigo = ? and a.prod_codigo = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {int(intEmpresa), int(intEstab), l.prod_codigo})) return;
  const Currency estoque = rs.Eof() || rs.value("prod_estatual").isNull()
                               ? Currency()
                               : Currency::parse(vb::Format(rs.value("prod_estatual"), QStringLiteral("0.0000")));
  l.prod_cusme = rs.Eof() ? QVariant() : rs.value("prod_cusme");
  if ((estoque - l.qtde).sign() < 0) {
    MensagemStatus(QString());
    mensagem(QStringLiteral("Produto ") + l.prod_codigo + QStringLiteral(" abaixo do estoque!\n\rQuantidade de estoque atual é.: ") +
                 estoque.toString(),
             "16", QStringLiteral("Inclusão Tabela pedidos"));
  }
  Rt::Cabecalho c;
  c.cf_docto = ucsCliFor->Docto();
  c.data = tdbData->data().value_or(QDate());
  c.col_codigo = l.col_codigo;
  c.cpr_num = QVariant(int(vb::Val(tdbCP->text())));
  c.natoper = l.natoper;
  c.nocomp = l.nocomp;
  try {
    Rt::GravaLinha(cnnBanco, k, l, false, &c);
  } catch (const vb::Error& e) {
    mensagem(e.description(), "16", QStringLiteral("Transferência"));
    return;
  }
  MostraLinhas(k);
  tdbCodProd->clear();
  tdbDescricao->clear();
  tdbPreco->clear();
  tdbQtd->setValor(QVariant());
}

void frmVendasTransferencia::Excluir() {
  Rt::Recusa r;
  try {
    r = Rt::Excluir(cnnBanco, chaveTela(), tdbNPedido->valor());
  } catch (const vb::Error& e) {
    mensagem(e.description(), "16", QStringLiteral("Transferência"));
    return;
  }
  if (!r.vazia()) mensagem(r.texto, r.estilo.toLatin1().constData(), QString());
}

void frmVendasTransferencia::Limpar() {
  LimpaCabecalho();
  tdbCodProd->clear();
  tdbPreco->clear();
}

void frmVendasTransferencia::closeEvent(QCloseEvent* e) {
  Janelas::RetiraJanela(this);
  if (objFormAtivo == this) objFormAtivo = nullptr;
  e->accept();
}

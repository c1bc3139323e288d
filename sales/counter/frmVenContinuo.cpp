// The slip sale's two lists over xaLista: continuous use of the customer, products to offer.

#include "sales/counter/frmVenContinuo.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/relatorio/xaLista.h"
#include "platform/ui/Clock.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/Dimensiona.h"
#include "platform/widgets/KitJanela.h"
#include "sales/posting/RegrasVenda.h"
#include "sales/counter/frmVenProdutosOferecer.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace FuncoesDiv;
using vb::Currency;

namespace {

constexpr auto kContinuoData = "dd/MM/yyyy";

QDate continuoData(const QVariant& v) {
  const QString t = NuloTexto(v).trimmed();
  QDate d = QDate::fromString(t, QString::fromLatin1(kContinuoData));
  if (!d.isValid()) d = QDate::fromString(t.left(10), Qt::ISODate);
  return d;
}

QLabel* continuoQuadrado(const char* cor) {
  auto* l = new QLabel;
  l->setFixedSize(12, 12);
  l->setStyleSheet(QStringLiteral("background-color: %1").arg(QString::fromLatin1(cor)));
  return l;
}

}  // namespace

frmVenContinuo::frmVenContinuo(QWidget* parent) : QDialog(parent), datHoje(ui::clock().today()) {
  setObjectName(QStringLiteral("frmVenContinuo"));
  setWindowTitle(QStringLiteral("Uso Contínuo do Cliente"));
  auto* g = new QGridLayout(this);
  g->addWidget(new QLabel(QStringLiteral("Documento")), 0, 0);
  g->addWidget(lblDocto = new QLabel(this), 0, 1);
  lblDocto->setObjectName(QStringLiteral("lblDocto"));
  g->addWidget(new QLabel(QStringLiteral("Nome")), 0, 2);
  g->addWidget(lblNome = new QLabel(this), 0, 3);
  lblNome->setObjectName(QStringLiteral("lblNome"));
  grdUsoContinuo = new widgets::ArrayGrid(this);
  grdUsoContinuo->setObjectName(QStringLiteral("grdUsoContinuo"));
  QList<widgets::ColunaArray> colunas = widgets::TitulosArray(
      {"Cod. Produto", "Descrição Produto", "Consumo Diário", "Qtde Comprada", "Ultima Compra", "Proxima Compra"});
  for (int i = 0; i < colunas.size(); ++i) colunas[i].travada = i != 2;  // only the daily consumption is typed
  // Columns the list may carry past its six are no one's to see.
  while (colunas.size() < xaLista.Count(2)) {
    colunas << widgets::ColunaArray{};
    colunas.last().oculta = true;
    colunas.last().travada = true;
  }
  grdUsoContinuo->Vincula(&xaLista, colunas);
  grdUsoContinuo->setColunasAoConteudo(1);
  grdUsoContinuo->setLinha(1);
  grdUsoContinuo->ReBind();
  grdUsoContinuo->setCorLinha([this](int l) {
    return continuoData(xaLista(l, 4)) == datHoje && datHoje.isValid() ? QColor(Qt::red) : QColor();
  });
  grdUsoContinuo->setAntesDeAtualizar([](int, int c, QVariant& v) {
    if (c != 2) return false;
    const auto n = Currency::tryParse(v.toString().trimmed());
    if (!n || *n < Currency()) {
      strMensagem = QStringLiteral("Valor inválido!");
      strBotoes = QStringLiteral("64");
      strTitulo = QStringLiteral("Alteração");
      Mensagem();
      return false;
    }
    v = v.toString().trimmed();
    return true;
  });
  connect(grdUsoContinuo, &widgets::ArrayGrid::celulaAtualizada, this,
          [this](int l, int) { grdUsoContinuo_AfterColUpdate(l); });
  g->addWidget(grdUsoContinuo, 1, 0, 1, 4);
  auto* legenda = new QHBoxLayout;
  legenda->addWidget(continuoQuadrado("red"));
  legenda->addWidget(new QLabel(QStringLiteral("Novos")));
  legenda->addWidget(continuoQuadrado("black"));
  legenda->addWidget(new QLabel(QStringLiteral("Antigo")));
  legenda->addStretch();
  legenda->addWidget(cmdGravar = widgets::Botao("cmdGravar", QStringLiteral("&Gravar"), this));
  legenda->addWidget(cmdFechar = widgets::Botao("cmdFechar", QStringLiteral("&Fechar"), this));
  g->addLayout(legenda, 2, 0, 1, 4);
  connect(cmdGravar, &QPushButton::clicked, this, [this] { cmdGravar_Click(); });
  connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
  resize(720, 360);
  widgets::CabeTitulo(this);
}

void frmVenContinuo::grdUsoContinuo_AfterColUpdate(int l) {
  const Currency consumo = RegrasVenda::Num(xaLista(l, 2));
  const QDate compra = continuoData(xaLista(l, 4));
  if (consumo.isZero() || !compra.isValid()) return;
  db::Recordset rs;
  strSql = QStringLiteral("select prod_qtde_emb from ") + NomeTabela("produtos") + QStringLiteral(" where prod_codigo = ?");
  if (!abretabela(rs, strSql, cnnBanco, 1, {NuloTexto(xaLista(l, 0))}) || rs.Eof()) return;
  const auto dias = RegrasVenda::DiasContinuo(RegrasVenda::Num(xaLista(l, 3)), RegrasVenda::Num(rs.value(0)), consumo);
  if (!dias) return;  // beyond what a date can be worked out for: the row stays as it is
  if (*dias != 0) xaLista(l, 5) = compra.addDays(*dias).toString(QString::fromLatin1(kContinuoData));
  else xaLista(l, 2) = QStringLiteral("0");
  grdUsoContinuo->ReBind();
}

bool frmVenContinuo::cmdGravar_Click() {
  const QString docto = lblDocto->text();
  bool transacao = false;
  try {
    cnnBanco.BeginTrans();
    transacao = true;
    strSql = QStringLiteral("update ") + NomeTabela("clientes_continuo") +
             QStringLiteral(" set cont_dt_proxima = ?, cont_qtde_dia = ? where cf_docto = ? and prod_codigo = ?");
    for (int l = xaLista.LowerBound(1); l <= xaLista.UpperBound(1); ++l) {
      const QDate proxima = continuoData(xaLista(l, 5));
      cnnBanco.Execute(strSql, {proxima.isValid() ? QVariant(proxima) : QVariant(),
                                QVariant::fromValue(RegrasVenda::Num(xaLista(l, 2))), docto, NuloTexto(xaLista(l, 0))});
    }
    cnnBanco.CommitTrans();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    if (transacao) {
      try {
        cnnBanco.RollbackTrans();
      } catch (const std::exception&) {
      }
    }
    GravaLogErro(QStringLiteral("frmVenContinuo.cmdGravar_Click"));
    strMensagem = QStringLiteral("Não foi possível gravar o uso contínuo do cliente!") + QChar(13) + vb::Err().Description;
    strBotoes = QStringLiteral("16");
    strTitulo = QStringLiteral("Uso Contínuo do Cliente");
    Mensagem();
    return false;
  }
  accept();
  return true;
}

void frmVenContinuo::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Insert) {
    cmdGravar_Click();
    return;
  }
  QDialog::keyPressEvent(e);  // Esc closes without writing
}

// ---- Products to offer

frmVenProdutosOferecer::frmVenProdutosOferecer(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmVenProdutosOferecer"));
  setWindowTitle(QStringLiteral("Lista de Produtos a Oferecer"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* v = new QVBoxLayout(this);
  tdgUltCompras = new widgets::ArrayGrid(this);
  tdgUltCompras->setObjectName(QStringLiteral("tdgUltCompras"));
  QList<widgets::ColunaArray> colunas(3);
  colunas[0].titulo = QStringLiteral("Código");
  colunas[1].titulo = QStringLiteral("Descrição");
  colunas[2].oculta = true;
  for (auto& c : colunas) c.travada = true;
  tdgUltCompras->Vincula(&xaLista, colunas);
  v->addWidget(tdgUltCompras);
  cmdFechar = widgets::Botao("cmdFechar", QStringLiteral("&Fechar"), this);
  cmdFechar->setToolTip(QStringLiteral("Cancela sem alterar dados na tela principal"));
  v->addWidget(cmdFechar, 0, Qt::AlignRight);
  connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
  resize(480, 300);
}

void frmVenProdutosOferecer::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (QScreen* s = screen()) move(s->availableGeometry().center().x() - width() / 2, s->availableGeometry().top() + 200);
}

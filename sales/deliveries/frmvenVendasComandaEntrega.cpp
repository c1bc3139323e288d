#include "sales/deliveries/frmvenVendasComandaEntrega.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/CaixaNumero.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace FuncoesDiv;

frmvenVendasComandaEntrega::frmvenVendasComandaEntrega(DestinoEntrega* destino, QWidget* pai)
    : QDialog(pai), destino_(destino) {
  setObjectName(QStringLiteral("frmvenVendasComandaEntrega"));
  setWindowTitle(QStringLiteral("Informações para Entrega"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
  auto* v = new QVBoxLayout(this);
  grdEnder = new widgets::ArrayGrid(this);
  grdEnder->setObjectName(QStringLiteral("grdEnder"));
  v->addWidget(grdEnder);
  auto* g = new QGridLayout;
  v->addLayout(g);
  tdbEnder = CaixaTexto(this, "tdbEnder", 60);
  tdbBairro = CaixaTexto(this, "tdbBairro", 40);
  TdbCEP = new CaixaMascara(this);
  TdbCEP->setObjectName(QStringLiteral("TdbCEP"));
  TdbCEP->setMascara(QStringLiteral("99999\\-999"));
  tdbCidade = CaixaTexto(this, "tdbCidade", 40);
  cmbUF = new QComboBox(this);
  cmbUF->setObjectName(QStringLiteral("cmbUF"));
  cmbUF->setEditable(true);
  cmbUF->addItems(UFs());
  cmbUF->setCurrentIndex(-1);
  tdbFone = CaixaTexto(this, "tdbFone", 20);
  tdbTroco = new CaixaNumero(this);
  tdbTroco->setObjectName(QStringLiteral("tdbTroco"));
  lblTroco = new QLabel(QStringLiteral("Troco: 0,00"), this);
  lblTroco->setObjectName(QStringLiteral("lblTroco"));
  tdbObs = CaixaTexto(this, "tdbObs", 255);
  g->addWidget(new QLabel(QStringLiteral("Entrega:"), this), 0, 0);
  g->addWidget(tdbEnder, 0, 1, 1, 3);
  g->addWidget(tdbBairro, 1, 1);
  g->addWidget(TdbCEP, 1, 2);
  g->addWidget(tdbCidade, 2, 1);
  g->addWidget(cmbUF, 2, 2);
  g->addWidget(new QLabel(QStringLiteral("Fone:"), this), 3, 0);
  g->addWidget(tdbFone, 3, 1);
  g->addWidget(new QLabel(QStringLiteral("Troco p/:"), this), 3, 2);
  g->addWidget(tdbTroco, 3, 3);
  g->addWidget(lblTroco, 4, 3);
  g->addWidget(new QLabel(QStringLiteral("Obs.:"), this), 5, 0);
  g->addWidget(tdbObs, 5, 1, 1, 3);
  auto* b = new QHBoxLayout;
  v->addLayout(b);
  cmdConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
  cmdConfirmar->setObjectName(QStringLiteral("cmdConfirmar"));
  cmdCancelar = new QPushButton(QStringLiteral("C&ancelar"), this);
  cmdCancelar->setObjectName(QStringLiteral("cmdCancelar"));
  b->addStretch();
  b->addWidget(cmdConfirmar);
  b->addWidget(cmdCancelar);
  cmdConfirmar->setAutoDefault(false);
  cmdCancelar->setAutoDefault(false);
  cmbUF->installEventFilter(this);
  connect(tdbTroco, &CaixaNumero::Change, this, &frmvenVendasComandaEntrega::tdbTroco_Change);
  connect(grdEnder, &QAbstractItemView::clicked, this,
          [this](const QModelIndex& i) { grdEnder_Click(grdEnder->Linha()); Q_UNUSED(i); });
  connect(cmdConfirmar, &QPushButton::clicked, this, &frmvenVendasComandaEntrega::cmdConfirmar_Click);
  connect(cmdCancelar, &QPushButton::clicked, this, &frmvenVendasComandaEntrega::cmdCancelar_Click);
  xaEnder.ReDim(1, 0, 0, 5);
  resize(640, 420);
}

QString frmvenVendasComandaEntrega::FormataCEP(const QVariant& cep) {
  if (!cep.isValid() || cep.isNull()) return {};
  const QString digitos = SoNumeros(cep.toString());
  if (digitos.isEmpty()) return {};
  return vb::Format(digitos.toLongLong(), QStringLiteral("00000-000"));
}

void frmvenVendasComandaEntrega::Carrega() {
  carregada_ = true;
  xaEnder.Clear();
  const auto linha = [this](const QString& rotulo, const QVariant& ender, const QVariant& bairro, const QString& cep,
                            const QVariant& cidade, const QVariant& uf) {
    const int r = xaEnder.AppendRow();
    xaEnder(r, 0) = rotulo;
    xaEnder(r, 1) = NuloTexto(ender);
    xaEnder(r, 2) = NuloTexto(bairro);
    xaEnder(r, 3) = cep;
    xaEnder(r, 4) = NuloTexto(cidade);
    xaEnder(r, 5) = NuloTexto(uf);
  };
  const QList<widgets::ColunaArray> colunas = {
      {QString(), 130, true}, {QStringLiteral("Logradouro"), 180, true}, {QStringLiteral("Bairro"), 110, true},
      {QStringLiteral("CEP"), 80, true}, {QStringLiteral("Cidade"), 110, true}, {QStringLiteral("UF"), 30, true}};
  db::Recordset rs;
  if (abretabela(rs, QStringLiteral("select * from") + NomeTabela(QStringLiteral("clifor")) +
                         QStringLiteral("where cf_docto = ?"),
                 cnnBanco, 1, {wCF_Docto})) {
    if (!rs.Eof()) {
      for (const auto& [rotulo, suf] : {std::pair{"Entrega", "ent"}, std::pair{"Normal", ""}, std::pair{"Cobrança", "cob"}}) {
        const QString s = QString::fromLatin1(suf);
        linha(QString::fromUtf8(rotulo), rs.value("cf_ender" + s), rs.value("cf_bairro" + s),
              FormataCEP(rs.value("cf_cep" + s)), rs.value("cf_cidade" + s), rs.value("cf_uf" + s));
      }
      tdbFone->setText(NuloTexto(rs.value(QStringLiteral("cf_fone"))));
    }
    db::Recordset ult;
    if (abretabela(ult,
                   QStringLiteral("select a.ent_ender, a.ent_bairro, a.ent_cep, a.ent_cidade, a.ent_uf from") +
                       NomeTabela(QStringLiteral("entregas")) + QStringLiteral("a inner join") +
                       NomeTabela(QStringLiteral("pedidos")) +
                       QStringLiteral("b on b.emp_codigo = a.emp_codigo and b.est_codigo = a.est_codigo and "
                                      "b.ped_numero = a.ped_numero and b.ped_compl = a.ped_compl where "
                                      "b.emp_codigo = ? and b.est_codigo = ? and b.cf_docto = ? "
                                      "order by a.ent_data desc"),
                   cnnBanco, 1, {int(intEmpresa), int(intEstab), wCF_Docto})) {
      const char* rotulos[] = {"Última Entrega", "Penúltima Entrega", "Antepenúltima Entrega"};
      for (int i = 0; i < 3 && !ult.Eof(); ++i, ult.MoveNext()) {
        const QVariant cep = ult.value(QStringLiteral("ent_cep"));
        linha(QString::fromUtf8(rotulos[i]), ult.value(QStringLiteral("ent_ender")),
              ult.value(QStringLiteral("ent_bairro")), FormataCEP(cep.isNull() ? QVariant(0) : cep),
              ult.value(QStringLiteral("ent_cidade")), ult.value(QStringLiteral("ent_uf")));
      }
    } else {
      xaEnder.Clear();
    }
  } else {
    xaEnder.Clear();
  }
  grdEnder->Vincula(&xaEnder, colunas);
  tdbTroco_Change();
}

void frmvenVendasComandaEntrega::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!carregada_) Carrega();
  if (parentWidget()) move(parentWidget()->geometry().center() - rect().center());
}

void frmvenVendasComandaEntrega::grdEnder_Click(int linha) {
  if (linha < xaEnder.LowerBound(1) || linha > xaEnder.UpperBound(1)) return;
  tdbEnder->setText(xaEnder(linha, 1).toString());
  tdbBairro->setText(xaEnder(linha, 2).toString());
  TdbCEP->setTexto(xaEnder(linha, 3).toString());
  tdbCidade->setText(xaEnder(linha, 4).toString());
  cmbUF->setEditText(xaEnder(linha, 5).toString());
}

void frmvenVendasComandaEntrega::tdbTroco_Change() {
  const vb::Currency pago = tdbTroco->valorOuZero();
  const vb::Currency troco = pago > wValContEnt ? pago - wValContEnt : vb::Currency();
  lblTroco->setText(QStringLiteral("Troco: ") + vb::FormatNumber(QVariant::fromValue(troco), 2));
}

void frmvenVendasComandaEntrega::responde(const RespostaEntrega& r) {
  respondida_ = true;
  if (destino_) destino_->RecebeEntrega(r);
}

void frmvenVendasComandaEntrega::cmdConfirmar_Click() {
  RespostaEntrega r;
  r.ender = tdbEnder->text();
  r.bairro = tdbBairro->text();
  r.cep = TdbCEP->valor().toLongLong();
  r.cidade = tdbCidade->text();
  r.uf = cmbUF->currentText();
  r.fone = tdbFone->text();
  r.valor = tdbTroco->valorOuZero();
  r.obs = tdbObs->text();
  r.cancelada = false;
  responde(r);
  accept();
}

void frmvenVendasComandaEntrega::cmdCancelar_Click() {
  responde(RespostaEntrega{});
  reject();
}

void frmvenVendasComandaEntrega::done(int r) {
  if (!respondida_) responde(RespostaEntrega{});
  QDialog::done(r);
}

bool frmvenVendasComandaEntrega::eventFilter(QObject* o, QEvent* e) {
  if (o == cmbUF && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      tdbFone->setFocus();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

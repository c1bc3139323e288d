#include "authorisers/funcional/JanelasFuncional.h"

#include "authorisers/funcional/Funcional.h"
#include "authorisers/web/JanelaCartaoWeb.h"
#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"
#include "platform/widgets/CaixaData.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QLocale localeFn() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }
QString duasCasasFn(vb::Currency v) { return localeFn().toString(v.round(2).toDouble(), 'f', 2); }
QString duasCasasFn(double v) { return localeFn().toString(v, 'f', 2); }

QLabel* rotuloFn(QWidget* pai, const char* nome, const QString& texto = {}) {
  auto* l = new QLabel(texto, pai);
  l->setObjectName(QString::fromLatin1(nome));
  return l;
}

QPointer<FrmFuncionalRetorno>& retornoAbertoFn() {
  static QPointer<FrmFuncionalRetorno> w;
  return w;
}

}  // namespace

namespace funcional {

void InstalaJanelas(AlvoFuncional* alvo) {
  Estado& e = estado();
  e.mostraRetorno = [alvo](const TelaRetorno& t) {
    auto* w = new FrmFuncionalRetorno(alvo, dynamic_cast<QWidget*>(alvo));
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->lblTitulo->setText(t.titulo);
    w->lblSubTitulo->setText(t.subtitulo);
    w->lblLayout->setText(t.layout);
    w->cmdConfirma->setVisible(t.confirmaVisivel);
    retornoAbertoFn() = w;
    Formularios::MostraModal(w);
  };
  e.mostraConfirmacao = [alvo](const QString& numero, const QString& nsu) {
    if (retornoAbertoFn()) retornoAbertoFn()->close();
    auto* w = new FrmFuncionalConfirma(alvo, numero, nsu, dynamic_cast<QWidget*>(alvo));
    w->setAttribute(Qt::WA_DeleteOnClose);
    Formularios::MostraModal(w);
  };
  e.reativaPreAutorizacao = [alvo] {
    if (alvo) alvo->PreAutorizada(false, false);
  };
}

}  // namespace funcional

// ---- FrmFuncionalConsulta

FrmFuncionalConsulta::FrmFuncionalConsulta(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("FrmFuncionalConsulta"));
  setWindowTitle(QStringLiteral("Consulta Cartão"));
  tdbCartao = CaixaTexto(this, "tdbCartao");
  tdbNumDocto = new CaixaMascara(this);
  tdbNumDocto->setObjectName(QStringLiteral("tdbNumDocto"));
  tdbNumDocto->setMascara(Clientes::MascaraCPF);
  tdbNumDocto->setEnabled(false);
  tdbNome = CaixaTexto(this, "tdbNome");
  tdbObs = CaixaTexto(this, "tdbObs");
  cmbReceita = new QComboBox(this);
  cmbReceita->setObjectName(QStringLiteral("cmbReceita"));
  cmbReceita->addItems({QStringLiteral("1-Com Receita"), QStringLiteral("2-Sem Receita")});
  tdbDataReceita = new CaixaData(this);
  tdbDataReceita->setObjectName(QStringLiteral("tdbDataReceita"));
  cmbConselho = new QComboBox(this);
  cmbConselho->setObjectName(QStringLiteral("cmbConselho"));
  cmbConselho->addItems({QStringLiteral("0-CRM"), QStringLiteral("1-CRO")});
  tdbCodConselho = CaixaTexto(this, "tdbCodConselho");
  cmbUF = new QComboBox(this);
  cmbUF->setObjectName(QStringLiteral("cmbUF"));
  QStringList ufs = FuncoesDiv::UFs();
  ufs.removeAll(QStringLiteral("EX"));
  ufs.sort();
  cmbUF->addItems(ufs);
  lblMensagem = rotuloFn(this, "lblMensagem");
  cmdGravar = new QPushButton(QStringLiteral("&Gravar"), this);
  cmdGravar->setObjectName(QStringLiteral("cmdGravar"));
  cmdGravar->setToolTip(QStringLiteral("(Insert) -> Inclui ou Altera os dados acima"));
  cmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
  cmdFechar->setToolTip(QStringLiteral("(Esc) -> Fecha a tela de Consulta"));

  auto* v = new QVBoxLayout(this);
  auto* topo = new QHBoxLayout;
  topo->addWidget(rotuloFn(this, "Label1", QStringLiteral("Cartão:")));
  topo->addWidget(tdbCartao);
  topo->addWidget(tdbNumDocto);
  v->addLayout(topo);
  auto* frame1 = new QGroupBox(QStringLiteral(" Dados do Cliente "), this);
  frame1->setObjectName(QStringLiteral("Frame1"));
  auto* g1 = new QGridLayout(frame1);
  g1->addWidget(rotuloFn(frame1, "Label2", QStringLiteral("Nome:")), 0, 0);
  g1->addWidget(tdbNome, 0, 1);
  g1->addWidget(rotuloFn(frame1, "Label3", QStringLiteral("Obs:")), 1, 0);
  g1->addWidget(tdbObs, 1, 1);
  v->addWidget(frame1);
  auto* frame3 = new QGroupBox(QStringLiteral("Receita"), this);
  frame3->setObjectName(QStringLiteral("Frame3"));
  auto* g3 = new QGridLayout(frame3);
  const std::pair<const char*, QWidget*> campos[] = {{"Tipo Venda", cmbReceita}, {"Data Receita", tdbDataReceita},
                                                     {"Conselho", cmbConselho}, {"Cód. Conselho", tdbCodConselho},
                                                     {"UF", cmbUF}};
  for (int i = 0; i < 5; ++i) {
    g3->addWidget(new QLabel(QString::fromUtf8(campos[i].first), frame3), 0, i);
    g3->addWidget(campos[i].second, 1, i);
  }
  v->addWidget(frame3);
  auto* botoes = new QHBoxLayout;
  botoes->addWidget(lblMensagem, 1);
  botoes->addWidget(cmdGravar);
  botoes->addWidget(cmdFechar);
  v->addLayout(botoes);

  connect(cmbReceita, &QComboBox::currentIndexChanged, this, [this] { cmbReceita_Click(); });
  connect(cmdGravar, &QPushButton::clicked, this, [this] { cmdGravar_Click(); });
  connect(cmdFechar, &QPushButton::clicked, this, &QDialog::reject);
  for (QWidget* w : std::initializer_list<QWidget*>{tdbCartao, cmbReceita, cmbConselho, cmbUF}) w->installEventFilter(this);

  funcional::LeConfiguracao();
  funcional::FuncionalCarregaMensagens();
  cmbReceita->setCurrentIndex(1);
  cmbReceita_Click();
  cmbConselho->setCurrentIndex(0);
}

void FrmFuncionalConsulta::Prepara(AlvoFuncional* alvo) {
  alvo_ = alvo;
  funcional::InstalaJanelas(alvo);
}

void FrmFuncionalConsulta::cmbReceita_Click() {
  const bool com = cmbReceita->currentIndex() == 0;
  if (com) {
    tdbDataReceita->setData(QVariant());
    tdbCodConselho->clear();
    cmbUF->setCurrentIndex(cmbUF->findText(QStringLiteral("SP")));
  } else {
    tdbDataReceita->setData(ui::clock().today());
    tdbCodConselho->setText(QStringLiteral("0000000000"));
  }
  for (QWidget* w : std::initializer_list<QWidget*>{tdbDataReceita, tdbCodConselho, cmbConselho, cmbUF})
    w->setEnabled(com);
}

void FrmFuncionalConsulta::ConsultaCartao() {
  funcional::FuncionalProximaSequencia();
  const QStringList linhas = funcional::MontaSolicitacao(
      {funcional::LinhaFuncional(11, 0, QStringLiteral("107")), funcional::LinhaFuncional(98, 0, tdbCartao->text())});
  if (!funcional::FuncionalEnviaSolicitacao(linhas)) return;
  if (funcional::FuncionalLeResposta(QStringLiteral("7.9")) &&
      funcional::estado().varRespostaFuncional(9) == QLatin1String("00")) {
    tdbNome->setText(funcional::estado().varRespostaFuncional(100));
    tdbObs->setText(funcional::estado().varRespostaFuncional(308));
  }
}

bool FrmFuncionalConsulta::gravaCliente() {
  db::Recordset rs;
  strSql = QStringLiteral("select cf_docto from ") + FuncoesDiv::NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where con_cartao = ? order by cf_docto");
  if (!FuncoesDiv::abretabela(rs, strSql, cnnBanco, 1, {tdbCartao->text()})) return false;
  const QString achado = rs.Eof() ? QString() : FuncoesDiv::NuloTexto(rs.value(0));
  rs.Close();
  const QString nome = tdbNome->text().trimmed().toUpper();
  const QVariant obs = tdbObs->text().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(tdbObs->text().toUpper());
  tdbNumDocto->setMascara(Clientes::MascaraCPF);
  if (!achado.isEmpty()) {
    tdbNumDocto->setTexto(achado);
    cnnBanco.Execute(QStringLiteral("update ") + FuncoesDiv::NomeTabela(QStringLiteral("clifor")) +
                         QStringLiteral(" set cf_nome = ?, cf_observacao = ? where cf_docto = ?"),
                     {nome.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(nome), obs, achado});
    return true;
  }
  const std::optional<QString> docto = RegistroPortador::ProximoDoctoInterno();
  if (!docto) return false;
  tdbNumDocto->setTexto(*docto);
  RegistroPortador::Insere({{"cf_docto", *docto}, {"cf_tipo_docto", 0}, {"cf_nome", nome}, {"cf_status", 4},
                            {"con_cartao", tdbCartao->text()}, {"cf_observacao", obs},
                            {"cf_datacad", QDateTime(ui::clock().today(), QTime(0, 0))},
                            {"cf_desabilitado", QStringLiteral("N")}, {"cf_ender", QStringLiteral(".")},
                            {"cf_cidade", QStringLiteral(".")}, {"cf_cep", 11111111}, {"cf_uf", QStringLiteral("SP")}});
  return true;
}

bool FrmFuncionalConsulta::cmdGravar_Click() {
  // A holder is registered only from the card's own reply.
  if (tdbNome->text().trimmed().isEmpty()) {
    ui::MsgBox(QStringLiteral("Consulte o cartão antes de gravar: o nome do portador não foi informado."),
               ui::OKOnly | ui::Information, QStringLiteral("Consulta Cartão"));
    tdbCartao->setFocus();
    return false;
  }
  if (!RegistroPortador::GravaEmTransacao([this] { return gravaCliente(); },
                                          QStringLiteral("FrmFuncionalConsulta.cmdGravar_Click"),
                                          QStringLiteral("Consulta Cartão")))
    return false;
  if (alvo_) {
    ReceitaFuncional r;
    r.wReceita = cmbReceita->currentText().left(1);
    const std::optional<QDate> data = tdbDataReceita->data();
    r.wDataReceita = data ? data->toString(QStringLiteral("ddMMyyyy")) : QString();
    r.wConselho = cmbConselho->currentText().left(1);
    r.wCodConselho = tdbCodConselho->text();
    r.wUfConselho = r.wReceita == QLatin1String("1") ? cmbUF->currentText() : QStringLiteral("00");
    alvo_->RecebeReceita(r);
    RetornoCartao c;
    c.wNumCartao = tdbCartao->text();
    c.wNumChapa = QString();
    c.wNomeCartao = tdbNome->text();
    c.wNumDocto = tdbNumDocto->texto();
    alvo_->RecebeCartao(c);
  }
  accept();
  return true;
}

bool FrmFuncionalConsulta::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
      if (o == tdbCartao) ConsultaCartao();
      else focusNextChild();
      return true;
    }
    if (k->key() == Qt::Key_Insert) {
      cmdGravar_Click();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// ---- FrmFuncionalRetorno

FrmFuncionalRetorno::FrmFuncionalRetorno(AlvoFuncional* alvo, QWidget* pai) : QDialog(pai), alvo_(alvo) {
  setObjectName(QStringLiteral("FrmFuncionalRetorno"));
  setWindowTitle(QStringLiteral("Autorização"));
  auto* v = new QVBoxLayout(this);
  lblTitulo = rotuloFn(this, "lblTitulo");
  lblSubTitulo = rotuloFn(this, "lblSubTitulo");
  lblLayout = rotuloFn(this, "lblLayout");
  v->addWidget(lblTitulo);
  v->addWidget(lblSubTitulo);
  v->addWidget(lblLayout);
  auto* g = new QGridLayout;
  const char* cabecalhos[8] = {"Codigo", "Produto", "PMC", "Preço Aut.", "Desconto", "Qtde. Aut.",
                               "Observação (Motivo de Reprovação)", "Status"};
  QList<QLabel*>* colunas[8] = {&lblCod, &lblProd, &lblVista, &lblDesconto, &lblPreco, &lblQtde, &lblMens, &lblStatus};
  const char* nomes[8] = {"lblCod", "lblProd", "lblVista", "lblDesconto", "lblPreco", "lblQtde", "lblMens", "lblStatus"};
  for (int c = 0; c < 8; ++c) {
    g->addWidget(new QLabel(QString::fromUtf8(cabecalhos[c]), this), 0, c);
    for (int i = 0; i < funcional::kLinhasRetorno; ++i) {
      auto* l = rotuloFn(this, nomes[c]);
      l->setProperty("indice", i);
      colunas[c]->append(l);
      g->addWidget(l, i + 1, c);
    }
  }
  v->addLayout(g);
  auto* totais = new QGridLayout;
  totais->addWidget(new QLabel(QStringLiteral("Valor a Debitar do Cartão  R$ "), this), 0, 0);
  lblValorTotal = rotuloFn(this, "lblValorTotal", QStringLiteral("000,00"));
  totais->addWidget(lblValorTotal, 0, 1);
  lblRecebVista = rotuloFn(this, "lblRecebVista", QStringLiteral(" Valor a Receber a Vista  R$ "));
  lblValorVista = rotuloFn(this, "lblValorVista", QStringLiteral("000,00"));
  totais->addWidget(lblRecebVista, 1, 0);
  totais->addWidget(lblValorVista, 1, 1);
  v->addLayout(totais);
  lblAguarde = rotuloFn(this, "lblAguarde", QStringLiteral("Aguarde ..."));
  lblAguarde->hide();
  v->addWidget(lblAguarde);
  auto* botoes = new QHBoxLayout;
  cmdConfirma = new QPushButton(QStringLiteral("Aceitar e Confirmar Autorização"), this);
  cmdConfirma->setObjectName(QStringLiteral("cmdConfirma"));
  cmdAlterar = new QPushButton(QStringLiteral("Alterar Dados da Solicitação"), this);
  cmdAlterar->setObjectName(QStringLiteral("cmdAlterar"));
  cmdDescartar = new QPushButton(QStringLiteral("Descartar e Fazer Nova Autorização"), this);
  cmdDescartar->setObjectName(QStringLiteral("cmdDescartar"));
  for (QPushButton* b : {cmdConfirma, cmdAlterar, cmdDescartar}) botoes->addWidget(b);
  v->addLayout(botoes);
  connect(cmdConfirma, &QPushButton::clicked, this, &FrmFuncionalRetorno::cmdConfirma_Click);
  connect(cmdAlterar, &QPushButton::clicked, this, &FrmFuncionalRetorno::cmdAlterar_Click);
  connect(cmdDescartar, &QPushButton::clicked, this, &FrmFuncionalRetorno::cmdDescartar_Click);
}

void FrmFuncionalRetorno::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  Preenche();
}

void FrmFuncionalRetorno::Preenche() {
  const auto& itens = funcional::estado().varItensFuncional;
  funcional::TotaisFuncional& t = funcional::estado().varTotaisFuncional;
  t = funcional::CalculaTotais(itens, ui::clock().now());
  for (int i = 0; i < funcional::kLinhasRetorno; ++i) {
    const funcional::ItemRetorno item = itens.value(i);
    QLabel* linha[8] = {lblCod[i], lblProd[i], lblVista[i], lblDesconto[i], lblPreco[i], lblQtde[i], lblMens[i], lblStatus[i]};
    for (QLabel* l : linha) l->clear();
    if (item.codigo.isEmpty()) continue;
    const QString cor = item.status == QLatin1String("Negado") ? QStringLiteral("color: rgb(255, 0, 0)")
                                                                : QStringLiteral("color: rgb(0, 0, 192)");
    for (QLabel* l : linha) l->setStyleSheet(cor);
    const double maximo = item.precoMaximo.toDouble(), autorizado = item.precoAutorizado.toDouble();
    lblCod[i]->setText(item.codigo);
    lblProd[i]->setText(item.descricao);
    if (maximo > 0) {
      const double percentual = 100 - (autorizado * 100) / maximo;
      lblPreco[i]->setText(localeFn().toString(percentual, 'g', 15).left(4) + QStringLiteral("%"));
    }
    lblVista[i]->setText(duasCasasFn(maximo / 100));
    lblDesconto[i]->setText(duasCasasFn(autorizado / 100));
    lblQtde[i]->setText(duasCasasFn(item.quantidade.toDouble()));
    lblMens[i]->setText(item.observacao);
    lblStatus[i]->setText(item.status);
  }
  lblValorTotal->setText(duasCasasFn(t.cartao));
  const bool vista = t.vista.sign() > 0;
  lblRecebVista->setVisible(vista);
  lblValorVista->setVisible(vista);
  lblValorVista->setText(duasCasasFn(t.vista));
}

void FrmFuncionalRetorno::cmdConfirma_Click() {
  lblAguarde->setText(QStringLiteral("Gravando Autorização, Aguarde ..."));
  lblAguarde->show();
  lblAguarde->repaint();
  // The confirmation window that follows closes this one, which may be gone when it returns.
  const QPointer<FrmFuncionalRetorno> viva(this);
  AlvoFuncional* alvo = alvo_;
  const bool confirmada = alvo && funcional::FuncionalConfirmaVenda(QStringLiteral("00"), *alvo);
  if (viva) lblAguarde->hide();
  if (alvo) alvo->PreAutorizada(confirmada, false);
}

void FrmFuncionalRetorno::cancela(bool descarta) {
  lblAguarde->setText(QStringLiteral("Cancelando transação atual. Aguarde..."));
  lblAguarde->show();
  lblAguarde->repaint();
  if (lblLayout->text() == QLatin1String("7.4") && alvo_) funcional::FuncionalConfirmaVenda(QStringLiteral("80"), *alvo_);
  lblAguarde->hide();
  close();
  if (alvo_) alvo_->PreAutorizada(false, descarta);
}

void FrmFuncionalRetorno::cmdAlterar_Click() { cancela(false); }
void FrmFuncionalRetorno::cmdDescartar_Click() { cancela(true); }

// ---- FrmFuncionalConfirma

FrmFuncionalConfirma::FrmFuncionalConfirma(AlvoFuncional* alvo, const QString& numero, const QString& nsu, QWidget* pai)
    : QDialog(pai), alvo_(alvo) {
  setObjectName(QStringLiteral("FrmFuncionalConfirma"));
  setWindowTitle(QStringLiteral("Confirmação"));
  auto* g = new QGridLayout(this);
  const funcional::TotaisFuncional& t = funcional::estado().varTotaisFuncional;
  const std::pair<const char*, QLabel**> linhas[] = {
      {"Cartão.................:", &lblCartao},       {"Data...................:", &lblData},
      {"Hora...................:", &lblHora},         {"Valor Total............:", &lblValorTotal},
      {"Desconto...............:", &lblDesconto},     {"Total a Pagar..........:", &lblTotalPagar},
      {"Valor Receber a Vista..:", &lblReceberVista}, {"Valor Debitar no Cartão:", &lblValorCartao}};
  const char* nomes[] = {"lblCartao", "lblData", "lblHora", "lblValorTotal", "lblDesconto", "lblTotalPagar",
                         "lblReceberVista", "lblValorCartao"};
  int i = 0;
  for (const auto& [rotulo, campo] : linhas) {
    g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), i, 0);
    *campo = rotuloFn(this, nomes[i]);
    g->addWidget(*campo, i++, 1);
  }
  auto* fraNumero = new QGroupBox(this);
  fraNumero->setObjectName(QStringLiteral("fraNumero"));
  auto* gn = new QGridLayout(fraNumero);
  lblNumero = rotuloFn(fraNumero, "lblNumero", numero);
  lblNSU = rotuloFn(fraNumero, "lblNSU", nsu);
  gn->addWidget(new QLabel(QStringLiteral("Autorização.....:"), fraNumero), 0, 0);
  gn->addWidget(lblNumero, 0, 1);
  gn->addWidget(new QLabel(QStringLiteral("Sequencial......:"), fraNumero), 1, 0);
  gn->addWidget(lblNSU, 1, 1);
  g->addWidget(fraNumero, i++, 0, 1, 2);
  lblAutorizado = rotuloFn(this, "lblAutorizado", QStringLiteral("VENDA AUTORIZADA"));
  g->addWidget(lblAutorizado, i++, 0, 1, 2);
  cmdConfirma = new QPushButton(QStringLiteral("Retornar ao Autorizador"), this);
  cmdConfirma->setObjectName(QStringLiteral("cmdConfirma"));
  g->addWidget(cmdConfirma, i, 1);
  connect(cmdConfirma, &QPushButton::clicked, this, &FrmFuncionalConfirma::cmdConfirma_Click);

  lblCartao->setText(alvo ? alvo->CartaoFuncional() : QString());
  lblData->setText(t.data.toString(QStringLiteral("dd/MM/yyyy")));
  lblHora->setText(t.hora.toString(QStringLiteral("HH:mm:ss")));
  lblValorTotal->setText(duasCasasFn(t.bruto));
  lblDesconto->setText(duasCasasFn(t.desconto));
  lblTotalPagar->setText(duasCasasFn(t.totalPagar));
  lblReceberVista->setText(duasCasasFn(t.vista));
  lblValorCartao->setText(duasCasasFn(t.cartao));
}

void FrmFuncionalConfirma::cmdConfirma_Click() {
  const funcional::Estado& e = funcional::estado();
  if (alvo_) alvo_->RecebeAutorizacao(e.autorizacaoConfirmada.toDouble(), e.sequencialConfirmado);
  accept();
}

#include "customers/frmvenVendasComandaCheque.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/Ver_cgccpf.h"
#include "common/shell/Formularios.h"
#include "common/shell/Janelas.h"
#include "customers/CaixaMascara.h"
#include "customers/Clientes.h"
#include "customers/frmCep.h"
#include "customers/CamposCliFor.h"
#include "platform/ui/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ArrayGrid.h"
#include "platform/widgets/ListGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>

using namespace FuncoesDiv;
using namespace clientes_p;

namespace {
const QString kCheques = QStringLiteral("Cheques");
QVariant nuloSeVazio(const QString& t) { return t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t); }
}  // namespace

frmvenVendasComandaCheque::frmvenVendasComandaCheque(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmvenVendasComandaCheque"));
  setWindowTitle(QStringLiteral("Cadastro de Cheques"));
  auto* g = new QGridLayout(this);
  auto caixa = [this](const char* nome) {
    QLineEdit* e = CaixaTexto(this, nome);
    e->installEventFilter(this);
    return e;
  };
  auto mascarada = [this](const char* nome, const QString& m) {
    auto* e = new CaixaMascara(this);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMascara(m);
    e->installEventFilter(this);
    return e;
  };
  auto opcao = [this](const char* nome, const char* texto) {
    auto* o = new QRadioButton(QString::fromUtf8(texto));
    o->setObjectName(QString::fromLatin1(nome));
    o->installEventFilter(this);
    return o;
  };
  auto* pessoa = new QGroupBox(QStringLiteral("Pessoa"), this);
  auto* lp = new QHBoxLayout(pessoa);
  optDocto0 = opcao("optDocto_0", "Física");
  optDocto1 = opcao("optDocto_1", "Jurídica");
  lp->addWidget(optDocto0);
  lp->addWidget(optDocto1);
  tdbNumDocto = mascarada("tdbNumDocto", Clientes::MascaraCPF);
  tdbNome = caixa("tdbNome");
  Tdbpais = caixa("Tdbpais");
  TdbCEP = mascarada("TdbCEP", Clientes::MascaraCepBrasil);
  tdbEnder = caixa("tdbEnder");
  tdbBairro = caixa("tdbBairro");
  cmbUF = new QComboBox(this);
  cmbUF->setObjectName(QStringLiteral("cmbUF"));
  cmbUF->setEditable(true);
  cmbUF->setInsertPolicy(QComboBox::NoInsert);
  cmbUF->addItems(FuncoesDiv::UFs());
  cmbUF->setCurrentIndex(-1);
  cmbUF->installEventFilter(this);
  tdbCidade = caixa("tdbCidade");
  tdbObs = caixa("tdbObs");
  chkVenda = new QCheckBox(QStringLiteral("Identifica Venda p/ este cliente"), this);
  chkVenda->setObjectName(QStringLiteral("chkVenda"));
  chkVenda->setToolTip(QStringLiteral("selecione esta opção caso queira que a venda alimente o controle de entrega"));
  chkVenda->setChecked(true);
  chkVenda->installEventFilter(this);
  tdbChBanco = caixa("tdbChBanco");
  tdbChAgencia = caixa("tdbChAgencia");
  tdbChConta = caixa("tdbChConta");
  tdbChNumero = caixa("tdbChNumero");
  tdbChParcela = caixa("tdbChParcela");
  tdbChValor = caixa("tdbChValor");
  tdbChData = caixa("tdbChData");
  tdbChData->setInputMask(QStringLiteral("00/00/0000;_"));
  auto* pessoaCh = new QGroupBox(QStringLiteral("Pessoa"), this);
  auto* lc = new QHBoxLayout(pessoaCh);
  optDoctoCh0 = opcao("optDoctoCh_0", "Física");
  optDoctoCh1 = opcao("optDoctoCh_1", "Jurídica");
  lc->addWidget(optDoctoCh0);
  lc->addWidget(optDoctoCh1);
  tdbChDocto = mascarada("tdbChDocto", Clientes::MascaraCPF);
  tdbChTitular = caixa("tdbChTitular");
  grdTCheques = new widgets::ArrayGrid(this);
  grdTCheques->setObjectName(QStringLiteral("grdTCheques"));
  grdTCheques->setToolTip(QStringLiteral("relação dos cheques pré-datados utilizados na baixa"));
  grdCheq = new widgets::ListGrid(this);
  grdCheq->setObjectName(QStringLiteral("grdCheq"));
  grdCheq->setLayoutGrade(widgets::LayoutGrade::analisa(QStringLiteral(
      "cf_docto|Portador|120|\nchq_docto|Emitente|120|\nchq_data|Emissão|80|\nchq_para|Vencimento|80|\nchq_valor|Valor|80|")));
  grdCheq->setMantemColunas(true);
  cmdGravar = new QPushButton(QStringLiteral("&Gravar"), this);
  cmdGravar->setObjectName(QStringLiteral("cmdGravar"));
  cmdGravar->setToolTip(QStringLiteral("(Insert) -> Inclui ou Altera os dados acima"));
  cmdFechar = new QPushButton(QStringLiteral("&Fechar"), this);
  cmdFechar->setObjectName(QStringLiteral("cmdFechar"));
  cmdFechar->setToolTip(QStringLiteral("(Esc) -> Fecha a tela de Consulta"));
  cmdBuscaCep = new QPushButton(QStringLiteral("..."), this);
  cmdBuscaCep->setObjectName(QStringLiteral("cmdBuscaCep"));
  cmdBuscaCep->setToolTip(QStringLiteral("Pesquisa CEP na web (F1)"));
  for (QPushButton* b : {cmdGravar, cmdFechar, cmdBuscaCep}) b->setAutoDefault(false);

  auto* dados = new QGroupBox(QStringLiteral("Dados do Cheque"), this);
  auto* gd = new QGridLayout(dados);
  gd->addWidget(pessoa, 0, 0, 1, 2);
  int r = 1;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Documento", tdbNumDocto}, {"Nome", tdbNome}, {"País", Tdbpais}, {"CEP", TdbCEP}, {"", cmdBuscaCep},
           {"Logradouro", tdbEnder}, {"Bairro", tdbBairro}, {"UF", cmbUF}, {"Cidade", tdbCidade},
           {"Observações", tdbObs}, {"", chkVenda}}) {
    gd->addWidget(new QLabel(QString::fromUtf8(t), dados), r, 0);
    gd->addWidget(w, r++, 1);
  }
  g->addWidget(dados, 0, 0);
  auto* cheques = new QGroupBox(kCheques, this);
  auto* gc = new QGridLayout(cheques);
  r = 0;
  for (auto [t, w] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Banco", tdbChBanco}, {"Agência", tdbChAgencia}, {"Conta", tdbChConta}, {"Número", tdbChNumero},
           {"Parcela", tdbChParcela}, {"Valor", tdbChValor}, {"Bom Para", tdbChData}, {"", pessoaCh},
           {"Documento", tdbChDocto}, {"Titular:", tdbChTitular}}) {
    gc->addWidget(new QLabel(QString::fromUtf8(t), cheques), r, 0);
    gc->addWidget(w, r++, 1);
  }
  gc->addWidget(grdTCheques, r, 0, 1, 2);
  g->addWidget(cheques, 0, 1);
  auto* relacao = new QGroupBox(QStringLiteral("Relação de Cheques"), this);
  (new QVBoxLayout(relacao))->addWidget(grdCheq);
  g->addWidget(relacao, 1, 0, 1, 2);
  g->addWidget(cmdGravar, 2, 0);
  g->addWidget(cmdFechar, 2, 1);

  connect(optDocto0, &QRadioButton::toggled, this, [this](bool on) {
    tdbNumDocto->setMascara(on ? Clientes::MascaraCPF : Clientes::MascaraCNPJ);
  });
  connect(optDoctoCh0, &QRadioButton::toggled, this, [this](bool on) {
    tdbChDocto->setMascara(on ? Clientes::MascaraCPF : Clientes::MascaraCNPJ);
  });
  connect(cmbUF, &QComboBox::editTextChanged, this, [this] {
    if (cmbUF->currentText().size() < 3) return;
    mensagem(QStringLiteral("Informe somente a sigla do Estado, com dois digitos"), "64", QStringLiteral("Pesquisa na Web."));
    cmbUF->setFocus();
  });
  connect(cmdGravar, &QPushButton::clicked, this, [this] { cmdGravar_Click(); });
  connect(cmdFechar, &QPushButton::clicked, this, [this] { cmdFechar_Click(); });
  connect(cmdBuscaCep, &QPushButton::clicked, this, [this] { cmdBuscaCep_Click(); });
  connect(grdTCheques, &QAbstractItemView::doubleClicked, this,
          [this](const QModelIndex& i) { grdTCheques_DblClick(Cheques ? Cheques->LowerBound(1) + i.row() : 0); });
  connect(grdTCheques, &widgets::ArrayGrid::linhaExcluida, this, [this] { AtualizaGrid(); });
  optDocto0->setChecked(true);
  optDoctoCh0->setChecked(true);
  Janelas::AjustaTela(this);
  move(x(), 1500 / 15);  // centred, its top at 1500 twips
}

void frmvenVendasComandaCheque::mensagem(const QString& texto, const char* botoes, const QString& titulo) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(botoes);
  strTitulo = titulo;
  Mensagem();
}

bool frmvenVendasComandaCheque::falha(const QString& texto, QWidget* campo, const QString& titulo) {
  mensagem(texto, "64", titulo);
  if (campo) campo->setFocus();
  MensagemStatus(QString());
  return false;
}

void frmvenVendasComandaCheque::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!carregada_) Form_Load();
}

void frmvenVendasComandaCheque::Form_Load() {
  carregada_ = true;
  if (!Cheques) return;
  Cheques->ReDim(1, 0, 0, 9);
  const char* titulos[] = {"Banco", "Agência", "Conta", "Número", "Bom Para", "Valor", "Titular", "Documento", "Parcela", "Docto"};
  QList<widgets::ColunaArray> colunas;
  for (const char* t : titulos) colunas << widgets::ColunaArray{QString::fromUtf8(t), 0, true, false};
  grdTCheques->Vincula(Cheques, colunas);
  grdTCheques->setPermiteExcluir(true);
}

bool frmvenVendasComandaCheque::tdbNumDocto_Validate() {
  const QString d = tdbNumDocto->valor();
  if (d.toULongLong() == 0) return true;
  if (!(optDocto1->isChecked() ? Ver_cgccpf::dvcgc(d, true) : Ver_cgccpf::dvcpf(d, true))) return false;
  strSql = QStringLiteral("select * from ") + NomeTabela(QStringLiteral("clifor")) + QStringLiteral(" where cf_docto = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {tdbNumDocto->texto()})) return true;
  if (!adoRSAux2.Eof()) {
    tdbNome->setText(NuloTexto(adoRSAux2.value("cf_nome")));
    Tdbpais->setText(NuloTexto(adoRSAux2.value("cf_pais")));
    const bool brasil = Clientes::EhBrasil(Tdbpais->text());
    TdbCEP->setMascara(brasil ? Clientes::MascaraCepBrasil : Clientes::MascaraCepExterior);
    TdbCEP->setTexto(Clientes::FormataCep(adoRSAux2.value("cf_cep"), brasil));
    tdbEnder->setText(NuloTexto(adoRSAux2.value("cf_ender")));
    tdbBairro->setText(NuloTexto(adoRSAux2.value("cf_bairro")));
    tdbCidade->setText(NuloTexto(adoRSAux2.value("cf_cidade")));
    tdbObs->setText(NuloTexto(adoRSAux2.value("cf_observacao")));
    const QString uf = NuloTexto(adoRSAux2.value("cf_uf"));
    const QSignalBlocker b(cmbUF);
    cmbUF->setCurrentIndex(IndiceUF(uf));
    if (IndiceUF(uf) < 0) cmbUF->setEditText(uf);
    const QVariant tipo = adoRSAux2.value("cf_tipo_docto");
    (!tipo.isNull() && tipo.toInt() == 0 ? optDocto0 : optDocto1)->setChecked(true);
    tdbNumDocto->setTexto(NuloTexto(adoRSAux2.value("cf_docto")));
  } else {
    for (QLineEdit* e : {tdbNome, Tdbpais, static_cast<QLineEdit*>(TdbCEP), tdbEnder, tdbBairro, tdbCidade, tdbObs})
      e->clear();
    const QSignalBlocker b(cmbUF);
    cmbUF->setCurrentIndex(-1);
    cmbUF->setEditText(QString());
  }
  AtualizaGrid();
  for (QWidget* w : std::initializer_list<QWidget*>{tdbNumDocto, optDocto0, optDocto1}) w->setEnabled(false);
  cmdGravar->setEnabled(true);
  cmdGravar->setFocus();
  return true;
}

void frmvenVendasComandaCheque::AtualizaGrid() {
  bool ok = false;
  const int dias = LeParametro(13, QStringLiteral("01"), false, QString()).trimmed().toInt(&ok);
  const QDate limite = ui::clock().today().addDays(-(ok ? dias : 0));
  QStringList documentos = {tdbNumDocto->texto()};
  if (Cheques)
    for (int l = Cheques->LowerBound(1); l <= Cheques->UpperBound(1); ++l) {
      const QString d = NuloTexto(Cheques->Value(l, 7));
      if (!d.isEmpty()) documentos << d;
    }
  const QStringList marcas(documentos.size(), QStringLiteral("?"));
  QVariantList valores = {limite};
  for (const QString& d : documentos) valores << d;
  for (const QString& d : documentos) valores << d;
  strSql = QStringLiteral("select cf_docto, chq_docto, chq_data, chq_para, chq_valor from ") +
           NomeTabela(QStringLiteral("cheques")) + QStringLiteral(" where chq_para > ? and (cf_docto in (") +
           marcas.join(QStringLiteral(", ")) + QStringLiteral(") or chq_docto in (") + marcas.join(QStringLiteral(", ")) +
           QStringLiteral(")) order by chq_para");
  if (!abretabela(rsCheq, strSql, cnnBanco, 1, valores)) return;
  grdCheq->Vincula(&rsCheq);
}

bool frmvenVendasComandaCheque::tdbChParcela_Validate() {
  const QString t = tdbChParcela->text().trimmed();
  if (t.isEmpty()) return true;
  bool ok = false;
  const int k = t.toInt(&ok);
  const int n = XAParcelas ? XAParcelas->Count(1) : 0;
  // A negative or non-numeric instalment is refused like one beyond the plan.
  if (!ok || k < 0 || k > n) {
    mensagem(QStringLiteral("Parcela Inválida."), "64", QStringLiteral("Rezeza"));
    tdbChParcela->clear();
    return false;
  }
  if (k == 0) return true;
  const int linha = XAParcelas->LowerBound(1) + k - (XAParcelas->LowerBound(1) == 0 ? 0 : 1);
  tdbChTitular->setText(tdbNome->text());
  const QString docto = tdbNumDocto->texto();
  optDoctoCh1->setChecked(docto.size() == 18);
  optDoctoCh0->setChecked(docto.size() != 18);
  tdbChDocto->setMascara(docto.size() == 18 ? Clientes::MascaraCNPJ : Clientes::MascaraCPF);
  tdbChDocto->setTexto(docto);
  tdbChValor->setText(NuloTexto(XAParcelas->Value(linha, 2)));
  tdbChData->setText(NuloTexto(XAParcelas->Value(linha, 1)));
  return true;
}

bool frmvenVendasComandaCheque::tdbChDocto_Validate() {
  const QString d = tdbChDocto->valor();
  if (d.toULongLong() == 0) return false;
  if (!(optDoctoCh1->isChecked() ? Ver_cgccpf::dvcgc(d, true) : Ver_cgccpf::dvcpf(d, true))) return false;
  optDoctoCh0->setEnabled(true);
  optDoctoCh1->setEnabled(true);
  strSql = QStringLiteral("select cf_nome from ") + NomeTabela(QStringLiteral("clifor")) + QStringLiteral(" where cf_docto = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {tdbChDocto->texto()})) return true;
  if (!adoRSAux2.Eof()) {
    tdbChTitular->setText(NuloTexto(adoRSAux2.value(0)));
  } else {
    strSql = QStringLiteral("select chq_titular from ") + NomeTabela(QStringLiteral("cheques")) +
             QStringLiteral(" where chq_docto = ?");
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {tdbChDocto->texto()})) return true;
    tdbChTitular->setText(adoRSAux2.Eof() ? QString() : NuloTexto(adoRSAux2.value(0)));
  }
  cmdGravar->setFocus();
  return true;
}

void frmvenVendasComandaCheque::AdicionaCheque() {
  if (!Cheques) return;
  MensagemStatus(QStringLiteral("Consistindo data..."));
  const QDate data = QDate::fromString(tdbChData->text(), QStringLiteral("dd/MM/yyyy"));
  if (SoNumeros(tdbChData->text()).isEmpty()) {
    falha(QStringLiteral("Informe a data do cheque!"), tdbChData, kCheques);
    return;
  }
  if (tdbChParcela->text().trimmed().isEmpty()) {
    falha(QStringLiteral("Informe a parcela referente ao cheque!"), tdbChParcela, kCheques);
    return;
  }
  if (!data.isValid() || data < ui::clock().today()) {
    falha(QStringLiteral("Vencimento do cheque menor que a data de hoje!"), tdbChData, kCheques);
    return;
  }
  MensagemStatus(QStringLiteral("Consistindo valor..."));
  const double valor = numero(tdbChValor);
  if (valor <= 0) {
    falha(QStringLiteral("O valor do cheque deve ser maior do que zero!"), tdbChValor, kCheques);
    return;
  }
  const std::pair<QLineEdit*, const char*> obrigatorios[] = {
      {tdbChBanco, "O código do banco deve ser informado!"}, {tdbChAgencia, "O código da Agência deve ser informada!"},
      {tdbChConta, "O código da conta deve ser informada!"}, {tdbChNumero, "O número do cheque deve ser informado!"}};
  for (const auto& [campo, texto] : obrigatorios)
    if (campo->text().trimmed().isEmpty()) {
      falha(QString::fromUtf8(texto), campo, kCheques);
      return;
    }
  if (tdbNumDocto->valor().toULongLong() == 0) {
    falha(QStringLiteral("O número do documento deve ser informado!"), tdbNumDocto, kCheques);
    return;
  }
  bool bancoOk = false, numeroOk = false;
  const qlonglong banco = tdbChBanco->text().trimmed().toLongLong(&bancoOk);
  const qlonglong numeroCheque = tdbChNumero->text().trimmed().toLongLong(&numeroOk);
  if (!bancoOk || !numeroOk) {
    falha(QStringLiteral("O código do banco e o número do cheque devem ser numéricos!"), bancoOk ? tdbChNumero : tdbChBanco,
          kCheques);
    return;
  }
  strSql = QStringLiteral("select chq_num from ") + NomeTabela(QStringLiteral("cheques")) +
           QStringLiteral(" where emp_codigo = ? and chq_ban = ? and chq_agencia = ? and chq_cc = ? and chq_num = ? "
                          "and chq_compens = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1,
                  {intEmpresa, banco, tdbChAgencia->text().trimmed(), tdbChConta->text().trimmed(), numeroCheque,
                   QStringLiteral("0")})) {
    MensagemStatus(QString());
    return;
  }
  if (!adoRSAux2.Eof()) {
    falha(QStringLiteral("Cheque já cadastrado!"), tdbChBanco, kCheques);
    return;
  }
  const int linha = Cheques->AppendRow();
  const QVariantList valores = {tdbChBanco->text().trimmed(), tdbChAgencia->text().trimmed(), tdbChConta->text().trimmed(),
                                tdbChNumero->text().trimmed(), tdbChData->text().trimmed(), valor,
                                tdbChTitular->text().trimmed(), tdbChDocto->texto(), tdbChParcela->text().trimmed(),
                                tdbNumDocto->texto()};
  for (int c = 0; c < 10; ++c) Cheques->setValue(linha, c, valores[c]);
  grdTCheques->ReBind();
  grdTCheques->setLinha(linha);
  tdbChNumero->setText(QString::number(numeroCheque + 1));
  tdbChParcela->setText(QString::number(tdbChParcela->text().trimmed().toInt() + 1));
  tdbChData->clear();
  tdbChValor->setText(QStringLiteral("0"));
  MensagemStatus(QString());
  AtualizaGrid();
  tdbChBanco->setFocus();
}

void frmvenVendasComandaCheque::grdTCheques_DblClick(int linha) {
  if (!Cheques || linha < Cheques->LowerBound(1) || linha > Cheques->UpperBound(1)) return;
  QLineEdit* campos[] = {tdbChBanco, tdbChAgencia, tdbChConta, tdbChNumero, tdbChData, tdbChValor, tdbChTitular};
  for (int c = 0; c < 7; ++c) campos[c]->setText(NuloTexto(Cheques->Value(linha, c)));
  // The holder's person type follows the document, so that a CNPJ is not read through the
  // CPF mask (which would drop its last digits).
  const QString titular = NuloTexto(Cheques->Value(linha, 7));
  const bool juridica = titular.size() == 18;
  optDoctoCh1->setChecked(juridica);
  optDoctoCh0->setChecked(!juridica);
  tdbChDocto->setMascara(juridica ? Clientes::MascaraCNPJ : Clientes::MascaraCPF);
  tdbChDocto->setTexto(titular);
  tdbChParcela->setText(NuloTexto(Cheques->Value(linha, 8)));
  tdbNumDocto->setTexto(NuloTexto(Cheques->Value(linha, 9)));
}

bool frmvenVendasComandaCheque::consisteCampo() {
  const QString t = QStringLiteral("Consistência");
  MensagemStatus(QStringLiteral("Consistindo documento..."));
  const QString d = tdbNumDocto->valor();
  if (d.toULongLong() == 0) return falha(QStringLiteral("Documento não pode ser zero."), nullptr, t);
  if (!(optDocto1->isChecked() ? Ver_cgccpf::dvcgc(d, false) : Ver_cgccpf::dvcpf(d, false)))
    return falha(QString::fromLatin1(optDocto0->isChecked() ? "CPF" : "CNPJ") + QStringLiteral(" inválido! Corrija!"),
                 tdbNumDocto, t);
  MensagemStatus(QStringLiteral("Consistindo Nome..."));
  if (tdbNome->text().trimmed().isEmpty()) return falha(QStringLiteral("Nome não pode ser em branco."), tdbNome, t);
  MensagemStatus(QStringLiteral("Consistindo País..."));
  if (Tdbpais->text().trimmed().isEmpty()) return falha(QStringLiteral("País não pode ser em branco."), Tdbpais, t);
  const bool brasil = Clientes::EhBrasil(Tdbpais->text());
  MensagemStatus(QStringLiteral("Consistindo CEP..."));
  if (brasil && TdbCEP->valor().size() < 8)
    return falha(QStringLiteral("CEP não pode ter menos de 8 (oito) algarismos."), TdbCEP, t);
  MensagemStatus(QStringLiteral("Consistindo endereço..."));
  if (tdbEnder->text().trimmed().isEmpty()) return falha(QStringLiteral("Endereço não pode ser em branco."), tdbEnder, t);
  MensagemStatus(QStringLiteral("Consistindo UF..."));
  if (brasil ? !ufEscolhida(cmbUF) : cmbUF->currentText().isEmpty())
    return falha(QStringLiteral("UF inválida."), cmbUF, t);
  MensagemStatus(QStringLiteral("Consistindo cidade..."));
  if (tdbCidade->text().trimmed().isEmpty()) return falha(QStringLiteral("Cidade não pode ser em branco."), tdbCidade, t);
  MensagemStatus(QStringLiteral("Consistindo Cheques..."));
  if (!Cheques || Cheques->Count(1) == 0) return falha(QStringLiteral("Adicione ao menos um cheque!"), tdbChBanco, t);
  MensagemStatus(QString());
  return true;
}

void frmvenVendasComandaCheque::cmdGravar_Click() {
  if (!consisteCampo()) return;
  const QString docto = tdbNumDocto->texto();
  try {
    strSql = QStringLiteral("select cf_docto from ") + NomeTabela(QStringLiteral("clifor")) +
             QStringLiteral(" where cf_docto = ?");
    if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto})) return;
    const QString nome = tdbNome->text().toUpper(), ender = tdbEnder->text().toUpper(),
                  bairro = tdbBairro->text().toUpper(), cidade = tdbCidade->text().toUpper(),
                  uf = cmbUF->currentText().toUpper(), obs = tdbObs->text().toUpper(), pais = Tdbpais->text().toUpper();
    const QVariant cep = TdbCEP->valor().isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(TdbCEP->valor().toInt());
    const QDate hoje = ui::clock().today();
    if (!adoRSAux2.Eof()) {
      strCmd = QStringLiteral("update ") + NomeTabela(QStringLiteral("clifor")) +
               QStringLiteral(" set cf_nome = ?, cf_ender = ?, cf_bairro = ?, cf_cep = ?, cf_cidade = ?, cf_uf = ?, "
                              "cf_observacao = ?, cf_pais = ?, dat_alteracao = ? where cf_docto = ?");
      cnnBanco.Execute(strCmd, {nome, ender, nuloSeVazio(bairro), cep, cidade, uf, nuloSeVazio(obs), pais, hoje, docto});
    } else {
      strCmd = QStringLiteral("insert into ") + NomeTabela(QStringLiteral("clifor")) +
               QStringLiteral(" (cf_docto, cf_tipo_docto, cf_nome, cf_ender, cf_bairro, cf_cep, cf_cidade, cf_uf, "
                              "cf_status, cf_observacao, cf_datacad, cf_desabilitado, cf_pais, cf_insest, cf_enquadra, "
                              "cf_endercob, cf_cepcob, cf_cidadecob, cf_ufcob, cf_bairrocob, cf_enderent, cf_cepent, "
                              "cf_cidadeent, cf_ufent, cf_bairroent, dat_alteracao) values (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                              "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      cnnBanco.Execute(strCmd, {docto, optDocto0->isChecked() ? 0 : 1, nome, ender, nuloSeVazio(bairro), cep, cidade,
                                uf, 4, nuloSeVazio(obs), hoje, QStringLiteral("N"), pais, QStringLiteral("."), 1, ender,
                                cep, cidade, uf, nuloSeVazio(bairro), ender, cep, cidade, uf, nuloSeVazio(bairro), hoje});
    }
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    GravaLogErro(QStringLiteral("frmvenVendasComandaCheque.ConsultaCartão"));
    mensagem(QStringLiteral("Não foi possível Gravar o Cliente!"), "64", QStringLiteral("ConsultaCartão"));
    return;
  }
  double soma = 0;
  if (rsCheq.isOpen())
    for (int i = 1; i <= rsCheq.RecordCount(); ++i) {
      rsCheq.setAbsolutePosition(i);
      soma += rsCheq.value("chq_valor").toDouble();
    }
  for (int l = Cheques->LowerBound(1); l <= Cheques->UpperBound(1); ++l) soma += Cheques->Value(l, 5).toDouble();
  wSomaCheques = soma;
  strSql = QStringLiteral("select cf_limite from ") + NomeTabela(QStringLiteral("clifor")) +
           QStringLiteral(" where cf_docto = ?");
  if (!abretabela(adoRSAux2, strSql, cnnBanco, 1, {docto})) return;
  if (!adoRSAux2.Eof() && adoRSAux2.value(0).toDouble() < wSomaCheques &&
      LeParametro(0, QStringLiteral("08"), false, QString()) == QLatin1String("S")) {
    blnVendaLiberada = false;
    Formularios::MostraModal(Formularios::Cria(QStringLiteral("frmvenSenha")));
    if (!blnVendaLiberada) return;
  }
  if (objFormAtivo) QMetaObject::invokeMethod(objFormAtivo.data(), "CarregaCheques");
  accept();
}

void frmvenVendasComandaCheque::cmdFechar_Click() {
  strMensagem = QStringLiteral("Deseja fechar a tela, todas as alterações não serão salvas");
  strBotoes = QStringLiteral("292");
  Mensagem();
  if (strResposta == QLatin1String("6")) QDialog::reject();
}

void frmvenVendasComandaCheque::reject() { cmdFechar_Click(); }

void frmvenVendasComandaCheque::cmdBuscaCep_Click() {
  frmCep::Importa({tdbCidade, tdbEnder, tdbBairro, TdbCEP, cmbUF, Tdbpais});
}

void frmvenVendasComandaCheque::keyReleaseEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_F1) cmdBuscaCep_Click();
  if (e->key() == Qt::Key_Insert) cmdGravar_Click();
  QDialog::keyReleaseEvent(e);
}

bool frmvenVendasComandaCheque::eventFilter(QObject* o, QEvent* e) {
  if (e->type() == QEvent::FocusOut) {
    bool aceito = true;
    if (o == tdbNumDocto) aceito = tdbNumDocto_Validate();
    if (o == tdbChParcela) aceito = tdbChParcela_Validate();
    if (o == tdbChDocto) aceito = tdbChDocto_Validate();
    if (o == Tdbpais)
      TdbCEP->setMascara(Clientes::EhBrasil(Tdbpais->text()) ? Clientes::MascaraCepBrasil : Clientes::MascaraCepExterior);
    if (!aceito) {
      QPointer<QWidget> campo(static_cast<QWidget*>(o));
      QTimer::singleShot(0, this, [campo] { if (campo) campo->setFocus(); });
    }
  } else if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_F1 && k->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier)) {
      ui::messages().show(QStringLiteral("(frmvenVendasComandaCheque) / Rezeza"), 64, QStringLiteral("Nome do form e Modulo"));
      return true;
    }
    if (k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) return QDialog::eventFilter(o, e);
    if (o == tdbChTitular) {
      AdicionaCheque();
      return true;
    }
    if (o == chkVenda) tdbChBanco->setFocus();
    else if (o == cmbUF) tdbCidade->setFocus();
    else if (o == optDocto0 || o == optDocto1) (tdbNumDocto->isEnabled() ? static_cast<QWidget*>(tdbNumDocto) : Tdbpais)->setFocus();
    else if (o == tdbChData) {
      QRadioButton* op = tdbNumDocto->texto().size() == 18 ? optDoctoCh1 : optDoctoCh0;
      op->setChecked(true);
      op->setFocus();
    } else if (o == optDoctoCh0 || o == optDoctoCh1) tdbChDocto->setFocus();
    else return QDialog::eventFilter(o, e);
    return true;
  }
  return QDialog::eventFilter(o, e);
}

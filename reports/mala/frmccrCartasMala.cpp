#include "reports/mala/frmccrCartasMala.h"

#include "common/TrabalhoSessao.h"
#include "common/FuncoesDiv.h"
#include "common/InsercaoEmLote.h"
#include "common/Sessao.h"
#include "common/shell/Formularios.h"
#include "common/shell/ProtocoloBotoes.h"
#include "platform/db/Connection.h"
#include "platform/mailmerge/ConversaoPdf.h"
#include "platform/ui/Modals.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/vb/Variant.h"
#include "platform/widgets/CaixaMascara.h"
#include "platform/widgets/ListGrid.h"
#include "platform/widgets/KitJanela.h"
#include "reports/mala/CartasMala.h"

#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVBoxLayout>

using FuncoesDiv::Mensagem;
using FuncoesDiv::MensagemStatus;
using FuncoesDiv::NomeTabela;
using FuncoesDiv::NuloTexto;

namespace {

const QString kTabelaMala = QStringLiteral("spool_mala_direta");

// The grid's columns by their index (1 to 15): heading and field; the screen order below.
struct ColunaMala {
  int indice;
  const char* titulo;
  const char* campo;
};
const ColunaMala kColunasMala[] = {
    {14, "", "cf_status"},           {1, "Código", "cf_codigo"},       {2, "Nome", "cf_nome"},
    {3, "Documento", "cf_docto"},    {15, "RG ", "cf_insest"},         {4, "Endereço", "cf_ender"},
    {5, "Bairro", "cf_bairro"},      {6, "Cidade", "cf_cidade"},       {7, "Estado", "cf_uf"},
    {8, "CEP", "cf_cep"},            {9, "Nascimento", "cf_nascimento"}, {10, "Endereço C.", "cf_endercob"},
    {11, "Bairro C.", "cf_bairrocob"}, {12, "Cidade C.", "cf_cidadecob"}, {13, "UF C.", "cf_ufcob"},
};

// The grid column (from 0) of a column index.
int colunaDoIndiceMala(int indice) {
  for (int i = 0; i < int(std::size(kColunasMala)); ++i)
    if (kColunasMala[i].indice == indice) return i;
  return -1;
}

widgets::LayoutGrade layoutMala() {
  widgets::LayoutGrade l;
  for (const ColunaMala& c : kColunasMala) {
    widgets::ColunaGrade g;
    g.campo = QString::fromLatin1(c.campo);
    g.titulo = QString::fromUtf8(c.titulo);
    g.caixa = c.indice == 14;
    g.largura = c.indice == 14 ? 24 : 0;
    g.travada = c.indice != 14 && c.indice != 15;
    if (c.indice == 15) g.tamanhoMaximo = 20;
    if (c.indice == 8) g.formato = QStringLiteral("#####-###");
    l.colunas << g;
  }
  return l;
}

QLineEdit* codigoMala(QWidget* pai, const char* nome, const char* dica) {
  auto* e = widgets::Nomeado(new QLineEdit(QStringLiteral("0"), pai), nome);
  e->setToolTip(QString::fromUtf8(dica));
  e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
  return e;
}

CaixaMascara* diaMesMala(QWidget* pai, const char* nome, const char* dica) {
  auto* c = widgets::Nomeado(new CaixaMascara(pai), nome);
  c->setMascara(QStringLiteral("99/99"));
  c->setToolTip(QString::fromUtf8(dica));
  return c;
}

QPushButton* botaoMala(QWidget* pai, const char* nome, const char* texto, const char* dica) {
  auto* b = widgets::Nomeado(new QPushButton(QString::fromUtf8(texto), pai), nome);
  if (*dica) b->setToolTip(QString::fromUtf8(dica));
  return b;
}

QGroupBox* quadroMala(QWidget* pai, const char* nome, const char* titulo) {
  auto* g = widgets::Nomeado(new QGroupBox(QString::fromUtf8(titulo), pai), nome);
  g->setStyleSheet(QStringLiteral("QGroupBox { font-weight: bold; color: rgb(0, 0, 192); }"));
  return g;
}

// A CEP as the number the work table takes: the digits of a text that is all digits; Null for
// an empty or other text.
QVariant cepMala(const QVariant& v) {
  if (vb::IsNull(v) || !v.isValid()) return QVariant();
  const QString t = NuloTexto(v).trimmed();
  static const QRegularExpression digitos(QStringLiteral("^\\d{1,9}$"));
  if (!digitos.match(t).hasMatch()) return QVariant();
  return t.toLongLong();
}

QVariant textoOuNuloMala(const QVariant& v) { return vb::IsNull(v) || !v.isValid() ? QVariant() : v; }

void mensagemMala(const QString& texto, const char* estilo, const QString& titulo = QString()) {
  strMensagem = texto;
  strBotoes = QString::fromLatin1(estilo);
  if (!titulo.isNull()) strTitulo = titulo;
  Mensagem();
}

}  // namespace

// ---------------------------------------------------------------- the selection

QString frmccrCartasMala::MesDia(const QString& diaMes) {
  static const QRegularExpression re(QStringLiteral("^(\\d{2})/(\\d{2})$"));
  const auto m = re.match(diaMes.trimmed());
  if (!m.hasMatch()) return {};
  // A leap year, so that 29/02 is a day.
  if (!QDate(2000, m.captured(2).toInt(), m.captured(1).toInt()).isValid()) return {};
  return m.captured(2) + m.captured(1);
}

QString frmccrCartasMala::Consulta(const Filtro& f, QVariantList& valores) {
  valores.clear();
  if (f.tipo == Colaboradores) {
    QString sql = QStringLiteral(
                      "select col_codigo as cf_codigo, col_nome as cf_nome, col_ender as cf_ender, col_bairro as "
                      "cf_bairro, col_cidade as cf_cidade, col_uf as cf_uf, col_cep as cf_cep, col_fone as cf_fone "
                      "from") +
                  NomeTabela(QStringLiteral("colaboradores"));
    if (f.colabInicial != 0 || f.colabFinal != 0) {
      sql += QStringLiteral(" where col_codigo between ? and ?");
      valores << f.colabInicial << f.colabFinal;
    }
    return sql + QStringLiteral(" order by col_nome");
  }
  QStringList condicoes;
  if (f.codInicial.toLongLong() != 0 || f.codFinal.toLongLong() != 0) {
    condicoes << QStringLiteral("cf_codigo between ? and ?");
    valores << f.codInicial << f.codFinal;
  }
  condicoes << (f.tipo == Clientes ? QStringLiteral("cf_status in (2, 3, 4, 5)")
                                   : QStringLiteral("cf_status in (0, 1, 2, 3)"));
  if (f.grupo != 0) {
    condicoes << QStringLiteral("gru_codigo = ?");
    valores << f.grupo;
  }
  const QString ini = MesDia(f.nascInicial), fin = MesDia(f.nascFinal);
  if (!ini.isEmpty() && !fin.isEmpty()) {
    // mmdd of the birth date's dd/mm/yyyy text; four digits, so the text compares as the number.
    const QString data = FuncoesDiv::DataTextoSQL(QStringLiteral("cf_nascimento"));
    const QString mmdd = FuncoesDiv::SubStrSQL() + QStringLiteral("(") + data + QStringLiteral(", 4, 2)") +
                         FuncoesDiv::ConcatSQL() + FuncoesDiv::SubStrSQL() + QStringLiteral("(") + data +
                         QStringLiteral(", 1, 2)");
    condicoes << mmdd + QStringLiteral(" between ? and ?");
    valores << ini << fin;
  }
  return QStringLiteral("select * from") + NomeTabela(QStringLiteral("clifor")) + QStringLiteral(" where ") +
         condicoes.join(QStringLiteral(" and ")) + QStringLiteral(" order by cf_nome");
}

void frmccrCartasMala::Seleciona(const Filtro& f) {
  QVariantList valores;
  strSql = Consulta(f, valores);
  QList<QVariantList> linhas;
  {
    QSqlQuery q = cnnBanco.Run(strSql, valores);
    const bool cliente = f.tipo == Clientes;
    while (q.next()) {
      const QSqlRecord r = q.record();
      // Null sources are written as empty texts.
      auto texto = [&](const char* c) {
        const QString t = NuloTexto(r.value(QString::fromLatin1(c)));
        return QVariant(t.isNull() ? QStringLiteral("") : t);
      };
      auto deCliente = [&](const char* c) { return cliente ? texto(c) : QVariant(); };
      linhas.append({TrabalhoSessao::Chave(kTabelaMala), cliente ? texto("cf_docto") : QVariant(QStringLiteral("0")), texto("cf_nome"),
                     texto("cf_ender"), texto("cf_bairro"), cepMala(r.value(QStringLiteral("cf_cep"))),
                     texto("cf_cidade"), texto("cf_uf"), texto("cf_fone"), deCliente("cf_endercob"),
                     deCliente("cf_bairrocob"), cliente ? cepMala(r.value(QStringLiteral("cf_cepcob"))) : QVariant(),
                     deCliente("cf_cidadecob"), deCliente("cf_ufcob"), deCliente("cf_insest"), texto("cf_codigo"),
                     cliente ? textoOuNuloMala(r.value(QStringLiteral("cf_nascimento"))) : QVariant(), 0});
    }
  }
  // The station's rows are replaced as a whole: a failure keeps the previous selection and marks.
  cnnBanco.BeginTrans();
  try {
    strCmd = QStringLiteral("delete from") + NomeTabela(kTabelaMala) + QStringLiteral(" where cf_estacao = ?");
    cnnBanco.Execute(strCmd, {TrabalhoSessao::Chave(kTabelaMala)});
    // The rows in one statement, whatever their number.
    gravacao::InsercaoEmLote novas(kTabelaMala);
    const QStringList colunas{"cf_estacao", "cf_docto",    "cf_nome",     "cf_ender",    "cf_bairro",   "cf_cep",
                              "cf_cidade",  "cf_uf",       "cf_fone",     "cf_endercob", "cf_bairrocob", "cf_cepcob",
                              "cf_cidadecob", "cf_ufcob",  "cf_insest",   "cf_codigo",   "cf_nascimento", "cf_status"};
    for (const QVariantList& l : linhas) novas.add(colunas, l);
    novas.grava(cnnBanco);
    cnnBanco.CommitTrans();
  } catch (...) {
    cnnBanco.RollbackTrans();
    throw;
  }
}

// ---------------------------------------------------------------- the window

frmccrCartasMala::~frmccrCartasMala() {
  // A code box loses its focus as the window goes: its check must not run on a window half gone.
  for (QLineEdit* c : {tdbCodinicial, tdbCodFinal}) disconnect(c, nullptr, this, nullptr);
}

frmccrCartasMala::frmccrCartasMala(QWidget* pai) : QWidget(pai) {
  setObjectName(QStringLiteral("frmccrCartasMala"));
  setWindowTitle(QStringLiteral("Impressão de cartas para mala direta"));
  setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  setProperty("Tag", QStringLiteral("NNNN"));
  resize(759, 428);
  auto* v = new QVBoxLayout(this);

  auto* topo = new QHBoxLayout;
  auto* esquerda = new QVBoxLayout;
  fraPeriodo = quadroMala(this, "fraPeriodo", "Clientes");
  {
    auto* g = new QGridLayout(fraPeriodo);
    tdbCodinicial = codigoMala(fraPeriodo, "tdbCodinicial", "Digite o código inicial");
    tdbCodFinal = codigoMala(fraPeriodo, "tdbCodFinal", "Digite o código final");
    auto* Frame3 = quadroMala(fraPeriodo, "Frame3", "Nascimento");
    auto* g3 = new QGridLayout(Frame3);
    tdbInicial = diaMesMala(Frame3, "tdbInicial", "Digite o mês e o ano da data inicial do nascimento");
    tdbFinal = diaMesMala(Frame3, "tdbFinal", "Digite o mês e o ano da data final do nascimento");
    g3->addWidget(new QLabel(QStringLiteral("Inicial"), Frame3), 0, 0);
    g3->addWidget(new QLabel(QStringLiteral("Final"), Frame3), 0, 1);
    g3->addWidget(tdbInicial, 1, 0);
    g3->addWidget(tdbFinal, 1, 1);
    cmbGrupo = new QComboBox(fraPeriodo);
    cmbGrupo->setObjectName(QStringLiteral("cmbGrupo"));
    cmbGrupo->setEditable(true);
    cmbGrupo->setInsertPolicy(QComboBox::NoInsert);
    cmbGrupo->setToolTip(QStringLiteral("Escolha um grupo para pesquisa"));
    g->addWidget(new QLabel(QStringLiteral("Código Inicial"), fraPeriodo), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Código Final"), fraPeriodo), 0, 1);
    g->addWidget(tdbCodinicial, 1, 0);
    g->addWidget(tdbCodFinal, 1, 1);
    g->addWidget(Frame3, 0, 2, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Grupo"), fraPeriodo), 2, 0);
    g->addWidget(cmbGrupo, 2, 1, 1, 2);
  }
  fraColab = quadroMala(this, "fraColab", "Colaboradores");
  {
    auto* g = new QGridLayout(fraColab);
    tdbInicialColab = codigoMala(fraColab, "tdbInicialColab", "");
    tdbFinalColab = codigoMala(fraColab, "tdbFinalColab", "");
    tdbInicialColab->setToolTip({});
    tdbFinalColab->setToolTip({});
    g->addWidget(new QLabel(QStringLiteral("Código Inicial"), fraColab), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Código Final"), fraColab), 0, 1);
    g->addWidget(tdbInicialColab, 1, 0);
    g->addWidget(tdbFinalColab, 1, 1);
  }
  esquerda->addWidget(fraPeriodo);
  esquerda->addWidget(fraColab);
  auto* linhaBotoes = new QHBoxLayout;
  auto* botoes = new QVBoxLayout;
  cmdOK = botaoMala(this, "cmdOK", "Atualiza  (F7)", "atualiza tabela abaixo");
  cmdSelecionar = botaoMala(this, "cmdSelecionar", "Marca Todos", "");
  botoes->addWidget(cmdOK);
  botoes->addWidget(cmdSelecionar);
  linhaBotoes->addLayout(botoes);
  auto* Frame4 = new QGroupBox(this);
  Frame4->setObjectName(QStringLiteral("Frame4"));
  auto* h4 = new QHBoxLayout(Frame4);
  auto opcao = [&](const char* nome, const char* texto, const char* dica) {
    auto* o = widgets::Nomeado(new QRadioButton(QString::fromUtf8(texto), Frame4), nome);
    o->setToolTip(QString::fromUtf8(dica));
    o->setStyleSheet(QStringLiteral("font-weight: bold; color: rgb(0, 0, 192);"));
    h4->addWidget(o);
    return o;
  };
  optClientes = opcao("optClientes", "Clientes", "Seleciona todos os clientes");
  optFornec = opcao("optFornec", "Fornecedores", "Seleciona todos os fornecedores");
  optColab = opcao("optColab", "Colaboradores", "Seleciona todos os colaboradores");
  optClientes->setChecked(true);
  linhaBotoes->addWidget(Frame4, 1);
  esquerda->addLayout(linhaBotoes);
  topo->addLayout(esquerda, 1);

  auto* frmPesquisa = quadroMala(this, "frmPesquisa", "Pesquisa");
  {
    auto* g = new QGridLayout(frmPesquisa);
    cmbColunas = new QComboBox(frmPesquisa);
    cmbColunas->setObjectName(QStringLiteral("cmbColunas"));
    cmbColunas->setToolTip(QStringLiteral("Seleciona a coluna para pesquisa"));
    cmbCondicoes = new QComboBox(frmPesquisa);
    cmbCondicoes->setObjectName(QStringLiteral("cmbCondicoes"));
    cmbCondicoes->setToolTip(QStringLiteral("Seleciona a condição para pesquisa"));
    tdbValor = new QLineEdit(frmPesquisa);
    tdbValor->setObjectName(QStringLiteral("tdbValor"));
    tdbValor->setToolTip(QStringLiteral("Digite os dados para pesquisa"));
    cmdProcura = botaoMala(frmPesquisa, "cmdProcura", "&Localiza", "Localiza Primeira Ocorrência");
    cmdProximo = botaoMala(frmPesquisa, "cmdProximo", "&Próximo", "Locilaza Próximo Registro a partir do último localizado");
    g->addWidget(new QLabel(QStringLiteral("Coluna"), frmPesquisa), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Condições"), frmPesquisa), 0, 1);
    g->addWidget(cmbColunas, 1, 0);
    g->addWidget(cmbCondicoes, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Valor"), frmPesquisa), 2, 0);
    g->addWidget(tdbValor, 3, 0, 1, 2);
    auto* hb = new QHBoxLayout;
    hb->addWidget(cmdProcura);
    hb->addWidget(cmdProximo);
    hb->addStretch(1);
    g->addLayout(hb, 4, 0, 1, 2);
  }
  topo->addWidget(frmPesquisa);
  v->addLayout(topo);

  grdClientes = new widgets::ListGrid(this);
  grdClientes->setObjectName(QStringLiteral("grdClientes"));
  grdClientes->setToolTip(QStringLiteral("Selecione os clientes, fornecedores ou colaboradores para impressão"));
  grdClientes->setLayoutGrade(layoutMala());
  grdClientes->setMantemColunas(true);
  grdClientes->setOrdenaPorTitulo(true);
  grdClientes->setPermiteAlterar(true);
  grdClientes->setSelectionMode(QAbstractItemView::ExtendedSelection);
  grdClientes->setStyleSheet(QStringLiteral(
      "QTableView { background-color: rgb(255, 255, 191); alternate-background-color: rgb(221, 221, 221); }"));
  grdClientes->setAlternatingRowColors(true);
  grdClientes->setTituloErro(QStringLiteral("Mala Direta"));
  // Only the mark and the RG are edited; the other columns are refused before the edit starts.
  grdClientes->setAntesDeEditar([](int, int coluna) {
    return coluna == colunaDoIndiceMala(14) || coluna == colunaDoIndiceMala(15);
  });
  v->addWidget(grdClientes, 1);

  auto* baixo = new QHBoxLayout;
  auto* Frame2 = quadroMala(this, "Frame2", "Etiquetas");
  auto* Frame1 = quadroMala(this, "Frame1", "Cartas");
  auto caminho = [](QGroupBox* quadro, QPushButton*& escolhe, QLineEdit*& texto, QPushButton*& imprime,
                    const char* nEscolhe, const char* nTexto, const char* nImprime, const char* dica) {
    auto* h = new QHBoxLayout(quadro);
    escolhe = botaoMala(quadro, nEscolhe, "Selecionar", "seleciona arquivo de retorno");
    texto = new QLineEdit(quadro);
    texto->setObjectName(QString::fromLatin1(nTexto));
    imprime = botaoMala(quadro, nImprime, "Imprime", dica);
    h->addWidget(escolhe);
    h->addWidget(texto, 1);
    h->addWidget(imprime);
  };
  caminho(Frame2, cmdPathEt, tdbPathEt, cmdImprimeEt, "cmdPathEt", "tdbPathEt", "cmdImprimeEt",
          "Imprime as etiquetas da mala direta");
  caminho(Frame1, cmdPath, tdbPath, cmdImprime, "cmdPath", "tdbPath", "cmdImprime", "Imprime as cartas da mala direta");
  baixo->addWidget(Frame2);
  baixo->addWidget(Frame1);
  v->addLayout(baixo);

  connect(cmdOK, &QPushButton::clicked, this, &frmccrCartasMala::cmdOK_Click);
  connect(cmdSelecionar, &QPushButton::clicked, this, &frmccrCartasMala::cmdSelecionar_Click);
  connect(cmdProcura, &QPushButton::clicked, this, &frmccrCartasMala::cmdProcura_Click);
  connect(cmdProximo, &QPushButton::clicked, this, &frmccrCartasMala::cmdProximo_Click);
  for (QRadioButton* o : {optClientes, optFornec, optColab})
    connect(o, &QRadioButton::toggled, this, [this](bool marcado) {
      if (marcado) optTipo_Click();
    });
  for (QLineEdit* c : {tdbCodinicial, tdbCodFinal})
    connect(c, &QLineEdit::editingFinished, this, [this, c] { tdbCodigo_Validate(c); });
  connect(cmdImprime, &QPushButton::clicked, this, &frmccrCartasMala::cmdImprime_Click);
  connect(cmdImprimeEt, &QPushButton::clicked, this, &frmccrCartasMala::cmdImprimeEt_Click);
  connect(cmdPath, &QPushButton::clicked, this, &frmccrCartasMala::cmdPath_Click);
  connect(cmdPathEt, &QPushButton::clicked, this, &frmccrCartasMala::cmdPathEt_Click);
  for (QWidget* w : std::initializer_list<QWidget*>{cmbColunas, cmbCondicoes, cmbGrupo, cmdImprime})
    w->installEventFilter(this);

  // The load.
  ProtocoloBotoes::Participa(this, &rsGrade_);
  tdbPath->setText(FuncoesDiv::LeParametro(0, QStringLiteral("35"), false, QString()));
  tdbPathEt->setText(FuncoesDiv::LeParametro(0, QStringLiteral("36"), false, QString()));
  bool ok = false;
  largura_ = FuncoesDiv::LeParametro(3, QStringLiteral("12"), false, QString()).trimmed().toInt(&ok);
  if (!ok) largura_ = 5;
  tdbCodinicial->setText(FuncoesDiv::ZerosEsquerdaTexto(tdbCodinicial->text(), short(largura_)));
  tdbCodFinal->setText(FuncoesDiv::ZerosEsquerdaTexto(tdbCodFinal->text(), short(largura_)));
  {
    // The headed columns in the order of their index; the data is the index less one.
    QList<QPair<QString, int>> itens;
    for (const ColunaMala& c : kColunasMala)
      if (*c.titulo) itens.append({QString::fromUtf8(c.titulo).toUpper(), c.indice - 1});
    std::sort(itens.begin(), itens.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    for (const auto& [texto, dado] : itens) cmbColunas->addItem(texto, dado);
  }
  cmbColunas->setCurrentIndex(0);
  cmbCondicoes->addItem(QStringLiteral("CONTENDO"), int(widgets::ListGrid::Contendo));
  cmbCondicoes->addItem(QStringLiteral("IGUAL"), int(widgets::ListGrid::Igual));
  cmbCondicoes->addItem(QStringLiteral("MAIOR QUE"), int(widgets::ListGrid::MaiorQue));
  cmbCondicoes->addItem(QStringLiteral("MENOR QUE"), int(widgets::ListGrid::MenorQue));
  cmbCondicoes->setCurrentIndex(0);
  optTipo_Click();
  db::Recordset grupos;
  strSql = QStringLiteral("select gru_codigo, gru_descricao from") + NomeTabela(QStringLiteral("grupo")) +
           QStringLiteral(" where gru_desabilitado = ? order by gru_descricao");
  if (!FuncoesDiv::abretabela(grupos, strSql, cnnBanco, 1, {QStringLiteral("N")})) return;
  cmbGrupo->clear();
  cmbGrupo->addItem(QStringLiteral("<todos os Grupos>"), 0);
  for (; !grupos.Eof(); grupos.MoveNext())
    cmbGrupo->addItem(NuloTexto(grupos.value(QStringLiteral("gru_descricao"))),
                      FuncoesDiv::NuloNumero(grupos.value(QStringLiteral("gru_codigo"))));
  cmbGrupo->setCurrentIndex(cmbGrupo->count() > 1 ? 0 : -1);
  abreGrade();
}

bool frmccrCartasMala::abreGrade() {
  const int coluna = grdClientes->ColunaOrdem();
  const Qt::SortOrder ordem = grdClientes->OrdemTitulo();
  strSql = QStringLiteral("select * from") + NomeTabela(kTabelaMala) +
           QStringLiteral(" where cf_estacao = ? order by cf_nome, id");
  grdClientes->Vincula(nullptr);
  if (!FuncoesDiv::abretabela(rsGrade_, strSql, cnnBanco, 0, {TrabalhoSessao::Chave(kTabelaMala)})) return false;
  grdClientes->Vincula(&rsGrade_);
  // The sort chosen by a heading stays over the new rows.
  if (coluna >= 0) grdClientes->Ordena(coluna, ordem);
  return true;
}

frmccrCartasMala::Filtro frmccrCartasMala::filtro() const {
  Filtro f;
  f.tipo = optClientes->isChecked() ? Clientes : optFornec->isChecked() ? Fornecedores : Colaboradores;
  f.codInicial = tdbCodinicial->text().trimmed();
  f.codFinal = tdbCodFinal->text().trimmed();
  // An emptied collaborator box reads 0.
  f.colabInicial = tdbInicialColab->text().trimmed().toInt();
  f.colabFinal = tdbFinalColab->text().trimmed().toInt();
  // A typed text that matches no entry sets no group.
  const int i = cmbGrupo->findText(cmbGrupo->currentText(), Qt::MatchFixedString);
  f.grupo = i > 0 ? cmbGrupo->itemData(i).toInt() : 0;
  f.nascInicial = tdbInicial->texto();
  f.nascFinal = tdbFinal->texto();
  return f;
}

void frmccrCartasMala::Procurar() { cmdOK_Click(); }

void frmccrCartasMala::cmdOK_Click() {
  MensagemStatus(QStringLiteral("Consistindo..."));
  const Filtro f = filtro();
  // The checks of the frame not shown are skipped.
  if (f.tipo != Colaboradores) {
    tdbCodigo_Validate(tdbCodinicial);
    tdbCodigo_Validate(tdbCodFinal);
    if (tdbCodinicial->text() > tdbCodFinal->text()) {
      mensagemMala(QStringLiteral("O Código inicial não pode ser maior que o código final."), "64");
      tdbCodinicial->setFocus();
      MensagemStatus(QString());
      return;
    }
    const QString ini = MesDia(f.nascInicial), fin = MesDia(f.nascFinal);
    if (!ini.isEmpty() && !fin.isEmpty() && ini > fin) {
      mensagemMala(QStringLiteral("A data do nascimento inicial não pode ser maior que a data final!"), "64");
      tdbInicial->setTexto(QString());
      tdbInicial->setFocus();
      MensagemStatus(QString());
      return;
    }
  } else if (f.colabInicial > f.colabFinal) {
    mensagemMala(QStringLiteral("O Código inicial não pode ser maior que o código final."), "64");
    tdbInicialColab->setFocus();
    MensagemStatus(QString());
    return;
  }
  try {
    if (f.tipo != Colaboradores) MensagemStatus(QStringLiteral("Definindo tabela..."));
    ui::screen().setMousePointer(ui::vbHourglass);
    if (grdClientes->LinhaPendente() && !grdClientes->GravaLinha()) {
      ui::screen().setMousePointer(ui::vbDefault);
      return;
    }
    Seleciona(filtro());
    if (!abreGrade()) {
      ui::screen().setMousePointer(ui::vbDefault);
      return;
    }
    MensagemStatus(QString());
    cmdSelecionar->setText(QStringLiteral("Marca Todos"));
    ui::screen().setMousePointer(ui::vbDefault);
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    FuncoesDiv::GravaLogErro(objectName() + QStringLiteral(".Atualizar"));
    ui::screen().setMousePointer(ui::vbDefault);
    mensagemMala(QStringLiteral("Erro na atualização do Grid, Erro nº. -> ") + QString::number(vb::Err().Number) +
                     QStringLiteral(", ") + vb::Err().Description,
                 "64", QStringLiteral("Mala Direta"));
  }
}

void frmccrCartasMala::cmdSelecionar_Click() {
  const bool marca = cmdSelecionar->text() == QLatin1String("Marca Todos");
  try {
    if (grdClientes->LinhaPendente() && !grdClientes->GravaLinha()) return;
    strCmd = QStringLiteral("update") + NomeTabela(kTabelaMala) +
             QStringLiteral(" set cf_status = ? where cf_estacao = ?");
    cnnBanco.Execute(strCmd, {marca ? -1 : 0, TrabalhoSessao::Chave(kTabelaMala)});
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    FuncoesDiv::GravaLogErro(objectName() + QStringLiteral(".cmdSelecionar_Click"));
    mensagemMala(QStringLiteral("Erro na atualização do Grid, Erro nº. -> ") + QString::number(vb::Err().Number) +
                     QStringLiteral(", ") + vb::Err().Description,
                 "64", QStringLiteral("Mala Direta"));
    return;
  }
  if (!abreGrade()) return;
  grdClientes->setFocus();
  cmdSelecionar->setText(marca ? QStringLiteral("Desmarca Todos") : QStringLiteral("Marca Todos"));
}

void frmccrCartasMala::procura(int aPartirDe) {
  const int coluna = colunaDoIndiceMala(cmbColunas->currentData().toInt() + 1);
  const auto op = static_cast<widgets::ListGrid::Operador>(cmbCondicoes->currentData().toInt());
  if (coluna < 0 || !grdClientes->Find(coluna, op, tdbValor->text(), aPartirDe))
    mensagemMala(QStringLiteral("Valor não encontrado"), "64", QStringLiteral("Cadastro de Associados"));
  grdClientes->setFocus();
}

void frmccrCartasMala::cmdProcura_Click() { procura(0); }

void frmccrCartasMala::cmdProximo_Click() { procura(grdClientes->Row()); }

void frmccrCartasMala::optTipo_Click() {
  const bool colab = optColab->isChecked();
  fraPeriodo->setVisible(!colab);
  fraColab->setVisible(colab);
}

void frmccrCartasMala::tdbCodigo_Validate(QLineEdit* caixa) {
  caixa->setText(FuncoesDiv::ZerosEsquerdaTexto(caixa->text().trimmed(), short(largura_)));
}

// ---------------------------------------------------------------- letters and labels

namespace {

// The two checks before printing: a marked row of this station and an existing template.
bool podeImprimirMala(frmccrCartasMala& j, QLineEdit* caminho, QPushButton* escolhe, const QString& falta) {
  if (j.grdClientes->LinhaPendente() && !j.grdClientes->GravaLinha()) return false;
  if (!CartasMala::HaMarcados()) {
    mensagemMala(QStringLiteral("Você deve selecionar o cliente ou colaborador para impressão."), "16",
                 QStringLiteral("Impressão Carta mala direta"));
    return false;
  }
  const QString modelo = CartasMala::CaminhoModelo(caminho->text());
  if (modelo.isEmpty() || !QFileInfo(modelo).isFile()) {
    mensagemMala(falta, "64", QStringLiteral("Impressão Carta mala direta"));
    escolhe->setFocus();
    MensagemStatus(QString());
    ui::screen().setMousePointer(ui::vbDefault);
    return false;
  }
  return true;
}

void falhaImpressaoMala(const std::exception& e) {
  vb::Err().Set(e);
  FuncoesDiv::Progresso(101);
  ui::screen().setMousePointer(ui::vbDefault);
  MensagemStatus(QString());
  mensagemMala(QStringLiteral("Não foi possível imprimir todas as cartas.") + QStringLiteral("\n\r") +
                   vb::Err().Description,
               "16", QStringLiteral("Impressão Carta de Cobrança"));
}

}  // namespace

void frmccrCartasMala::cmdImprime_Click() {
  if (!podeImprimirMala(*this, tdbPath, cmdPath, QStringLiteral("Favor selecionar o Modelo da Carta."))) return;
  try {
    FuncoesDiv::Progresso(0);
    ui::screen().setMousePointer(ui::vbHourglass);
    CartasMala::ImprimeCartas(CartasMala::CaminhoModelo(tdbPath->text()));
    FuncoesDiv::Progresso(101);
    ui::screen().setMousePointer(ui::vbDefault);
  } catch (const std::exception& e) {
    falhaImpressaoMala(e);
  }
}

void frmccrCartasMala::cmdImprimeEt_Click() {
  if (!podeImprimirMala(*this, tdbPathEt, cmdPathEt, QStringLiteral("Favor selecionar o Modelo da Etiqueta.")))
    return;
  try {
    FuncoesDiv::Progresso(0);
    FuncoesDiv::Progresso(101);
    CartasMala::ImprimeEtiquetas(CartasMala::CaminhoModelo(tdbPathEt->text()));
    ui::screen().setMousePointer(ui::vbDefault);
  } catch (const std::exception& e) {
    falhaImpressaoMala(e);
  }
}

void frmccrCartasMala::escolheModelo(bool etiquetas) {
  const QString pasta =
      FuncoesDiv::LeParametro(0, etiquetas ? QStringLiteral("28") : QStringLiteral("27"), false, QStringLiteral("GERAL"));
  QFileDialog dialogo(this, QString(), CartasMala::CaminhoModelo(pasta),
                      QStringLiteral("Documentos de texto (*.odt *.docx *.doc)"));
  dialogo.setObjectName(QStringLiteral("cdConfig_impres"));
  dialogo.setAcceptMode(QFileDialog::AcceptOpen);
  dialogo.setFileMode(QFileDialog::ExistingFile);
  dialogo.setDefaultSuffix(QStringLiteral("odt"));
  if (ui::modals().exec(dialogo) != QDialog::Accepted) return;
  const QStringList nomes = dialogo.selectedFiles();
  if (nomes.isEmpty() || nomes.first().isEmpty()) return;
  QString escolhido = QFileInfo(nomes.first()).absoluteFilePath();
  if (QFileInfo(escolhido).suffix().compare(QLatin1String("doc"), Qt::CaseInsensitive) == 0) {
    // The old binary format is turned into a DOCX beside it, which the merge reads; a file of
    // that name is never overwritten.
    const QFileInfo doc(escolhido);
    QString docx = doc.dir().filePath(doc.completeBaseName() + QStringLiteral(".docx"));
    for (int n = 1; QFileInfo::exists(docx); ++n)
      docx = doc.dir().filePath(QStringLiteral("%1-%2.docx").arg(doc.completeBaseName()).arg(n));
    QString erro;
    if (!mailmerge::Converte(escolhido, QStringLiteral("docx"), docx, erro)) {
      mensagemMala(erro, "16", QStringLiteral("Impressão Carta mala direta"));
      return;
    }
    escolhido = docx;
  }
  (etiquetas ? tdbPathEt : tdbPath)->setText(escolhido);
  FuncoesDiv::GravaParametro(0, etiquetas ? QStringLiteral("36") : QStringLiteral("35"), escolhido, QString(),
                             QStringLiteral("GERAL"), 0, QString(), QString());
}

void frmccrCartasMala::cmdPath_Click() { escolheModelo(false); }

void frmccrCartasMala::cmdPathEt_Click() { escolheModelo(true); }

bool frmccrCartasMala::eventFilter(QObject* alvo, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      QWidget* proximo = alvo == cmbColunas     ? static_cast<QWidget*>(cmbCondicoes)
                         : alvo == cmbCondicoes ? static_cast<QWidget*>(tdbValor)
                         : alvo == cmbGrupo || alvo == cmdImprime ? static_cast<QWidget*>(cmdOK)
                                                                  : nullptr;
      if (proximo) {
        proximo->setFocus();
        return true;
      }
    }
  }
  return QWidget::eventFilter(alvo, e);
}

namespace RelatoriosMala {

void RegistraFormularios() {
  Formularios::Registra(QStringLiteral("frmccrCartasMala"), [] { return new frmccrCartasMala; });
}

}  // namespace RelatoriosMala

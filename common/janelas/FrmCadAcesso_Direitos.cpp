// The rights half of the user register: choosing a menu tool, its flags, saving them, the
// rights and logins lists and the duplication of a login's rights.

#include "common/janelas/FrmCadAcesso.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/crypto/PasswordHash.h"
#include "platform/db/Connection.h"
#include "platform/ui/Screen.h"
#include "platform/vb/Error.h"
#include "platform/widgets/ListGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>

using namespace FuncoesDiv;

namespace {

// The flag columns of the rights list read "Sim" for 1 and "Não" otherwise.
class SimNao : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QString displayText(const QVariant& valor, const QLocale&) const override {
    return valor.toString() == QLatin1String("1") ? QStringLiteral("Sim") : QStringLiteral("Não");
  }
};

widgets::LayoutGrade colunas(const QList<QPair<const char*, QString>>& lista, const QString& oculta = {}) {
  widgets::LayoutGrade l;
  for (const auto& [campo, titulo] : lista) {
    widgets::ColunaGrade c;
    c.campo = QString::fromLatin1(campo);
    c.titulo = titulo;
    c.oculta = c.campo == oculta;
    l.colunas << c;
  }
  return l;
}

QString sqlAcessos() {
  return QStringLiteral(" select * from ") + NomeTabela(QStringLiteral("usuario_acesso")) +
         QStringLiteral(" where usuario_id = ? ");
}

bool marcada(const QVariant& flag) { return NuloNumero(flag) != 0; }

const char* const kFlags[] = {"usuario_acesso", "usuario_incluir", "usuario_alterar", "usuario_excluir"};

}  // namespace

void FrmCadAcesso::montaDireitos(QWidget* painel) {
  FrmDuplicar = new QGroupBox(QStringLiteral("Duplicando acesso"), painel);
  FrmDuplicar->setObjectName(QStringLiteral("FrmDuplicar"));
  CmbEmpresa = new QComboBox(FrmDuplicar);
  CmbEmpresa->setObjectName(QStringLiteral("CmbEmpresa"));
  TdbNovoUsuario = new QLineEdit(FrmDuplicar);
  TdbNovoUsuario->setObjectName(QStringLiteral("TdbNovoUsuario"));
  TdbNovoUsuario->setMaxLength(30);
  CmdDuplOk = new QPushButton(QStringLiteral("OK"), FrmDuplicar);
  CmdDuplOk->setObjectName(QStringLiteral("CmdDuplOk"));
  auto* fd = new QHBoxLayout(FrmDuplicar);
  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("Empresa"), CmbEmpresa);
  campos->addRow(QStringLiteral("Nome do novo Usuário"), TdbNovoUsuario);
  fd->addLayout(campos, 1);
  fd->addWidget(CmdDuplOk, 0, Qt::AlignBottom);
  FrmDuplicar->hide();

  DataGrid1 = new widgets::ListGrid(painel);
  DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
  DataGrid1->setLayoutGrade(colunas({{"usuario_categoria", QStringLiteral("Categoria")},
                                     {"usuario_tool", QStringLiteral("Ferramenta")},
                                     {"usuario_acesso", QStringLiteral("Aut.")},
                                     {"emp_codigo", QStringLiteral("Empresa")},
                                     {"usuario_incluir", QStringLiteral("Inc.")},
                                     {"usuario_alterar", QStringLiteral("Alt.")},
                                     {"usuario_excluir", QStringLiteral("Excluir")},
                                     {"usuario_name", QStringLiteral("Opção")}},
                                    QStringLiteral("emp_codigo")));
  auto* simNao = new SimNao(DataGrid1);
  for (int c : {2, 4, 5, 6}) DataGrid1->setItemDelegateForColumn(c, simNao);
  DataGrid2 = new widgets::ListGrid(painel);
  DataGrid2->setObjectName(QStringLiteral("DataGrid2"));
  DataGrid2->setLayoutGrade(
      colunas({{"login_id", QStringLiteral("Usuário")}, {"supervisor", QStringLiteral("Supervisor")}}));
  for (widgets::ListGrid* g : {DataGrid1, DataGrid2}) {
    g->hide();
    g->installEventFilter(this);
    g->horizontalHeader()->setSectionsClickable(true);
    g->horizontalHeader()->setSortIndicatorShown(true);
    connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, [this, g](int c) { ordenaGrade(g, c); });
  }
  connect(DataGrid1, &widgets::ListGrid::linhaMudou, this, &FrmCadAcesso::DataGrid1_RowColChange);
  connect(DataGrid2, &widgets::ListGrid::linhaMudou, this, &FrmCadAcesso::DataGrid2_RowColChange);

  connect(ChkAcesso, &QCheckBox::clicked, this, &FrmCadAcesso::ChkAcesso_Click);
  connect(ChkIncluir, &QCheckBox::clicked, this, &FrmCadAcesso::ChkIncluir_Click);
  connect(ChkAlterar, &QCheckBox::clicked, this, &FrmCadAcesso::ChkAlterar_Click);
  connect(ChkExcluir, &QCheckBox::clicked, this, &FrmCadAcesso::ChkExcluir_Click);
  connect(cmdOk_login, &QPushButton::clicked, this, &FrmCadAcesso::cmdOk_login_Click);
  connect(CmdConsulta, &QPushButton::clicked, this, &FrmCadAcesso::CmdConsulta_Click);
  connect(CmdUsuarios, &QPushButton::clicked, this, &FrmCadAcesso::CmdUsuarios_Click);
  connect(CmdDuplicar, &QPushButton::clicked, this, &FrmCadAcesso::CmdDuplicar_Click);
  connect(CmdDuplOk, &QPushButton::clicked, this, &FrmCadAcesso::CmdDuplOk_Click);
}

void FrmCadAcesso::habilitaFlags() {
  for (QCheckBox* c : {ChkIncluir, ChkAlterar, ChkExcluir}) c->setEnabled(ChkAcesso->isChecked());
}

bool FrmCadAcesso::abreAcesso(const QString& ferramenta) {
  strSql = sqlAcessos() + QStringLiteral(" and usuario_tool = ? and emp_codigo = ? ");
  return abretabela(rsTrabalho_, strSql, cnnBanco, 0, {TdbUserName->text().trimmed(), ferramenta, int(intEmpresa)});
}

void FrmCadAcesso::preencheAcesso(int acesso, int incluir, int alterar, int excluir) {
  db::Recordset& rs = rsTrabalho_;
  rs.setValue(QStringLiteral("emp_codigo"), int(intEmpresa));
  rs.setValue(QStringLiteral("usuario_id"), TdbUserName->text().trimmed());
  rs.setValue(QStringLiteral("usuario_name"), TdbName->text());
  rs.setValue(QStringLiteral("usuario_tool"), TdbTool->text());
  rs.setValue(QStringLiteral("usuario_categoria"), TdbCategoria->text());
  rs.setValue(QStringLiteral("usuario_form"), TdbForm->text().isEmpty() ? QVariant() : QVariant(TdbForm->text()));
  const int valores[] = {acesso, incluir, alterar, excluir};
  for (int i = 0; i < 4; ++i) rs.setValue(QString::fromLatin1(kFlags[i]), valores[i]);
}

void FrmCadAcesso::falhaGravacao(const std::exception& e, const QString& lugar) {
  vb::Err().Set(e);
  GravaLogErro(objectName() + lugar);
  if (rsTrabalho_.isOpen()) {
    CancelaEdicao(rsTrabalho_, 0);
    rsTrabalho_.Close();
  }
  mensagem(QStringLiteral("Não foi possível gravar o acesso.") + QChar(13) + vb::Err().Description, "16",
           QStringLiteral("Autorização de acesso"));
}

void FrmCadAcesso::ActiveBar1_ToolClick(const widgets::Tool& ferramenta) {
  if (ferramenta.name.left(8) == QLatin1String("btnGeral")) return;
  if (TdbUserName->text().trimmed().isEmpty()) return;
  TdbName->setText(ferramenta.caption);
  TdbTool->setText(ferramenta.name);
  TdbCategoria->setText(ferramenta.category);
  TdbForm->setText(ferramenta.form);
  if (!abreAcesso(ferramenta.name)) return;
  try {
    // A tool chosen for the first time is stored at once, without rights.
    if (rsTrabalho_.Eof()) {
      rsTrabalho_.AddNew();
      preencheAcesso(0, 0, 0, 0);
      rsTrabalho_.Update();
    }
  } catch (const std::exception& e) {
    falhaGravacao(e, QStringLiteral(".ActiveBar1_ToolClick"));
    return;
  }
  QCheckBox* caixas[] = {ChkAcesso, ChkIncluir, ChkAlterar, ChkExcluir};
  for (int i = 0; i < 4; ++i) caixas[i]->setChecked(marcada(rsTrabalho_.value(QString::fromLatin1(kFlags[i]))));
  habilitaFlags();
  rsTrabalho_.Close();
  ChkAcesso->setFocus();
}

void FrmCadAcesso::ChkAcesso_Click() {
  habilitaFlags();
  cmdOk_login->setFocus();
}

void FrmCadAcesso::ChkIncluir_Click() {
  if (ChkAcesso->isChecked()) ChkAlterar->setFocus();
}

void FrmCadAcesso::ChkAlterar_Click() {
  if (ChkAcesso->isChecked()) ChkExcluir->setFocus();
}

void FrmCadAcesso::ChkExcluir_Click() {
  if (ChkAcesso->isChecked()) cmdOk_login->setFocus();
}

void FrmCadAcesso::cmdOk_login_Click() {
  if (TdbTool->text().isEmpty()) {
    mensagem(QStringLiteral("Escolha a opção do menu primeiro."), "16", QStringLiteral("Autorização de acesso"));
    TdbUserName->setFocus();
    return;
  }
  if (!abreAcesso(TdbTool->text())) return;
  try {
    if (rsTrabalho_.Eof()) rsTrabalho_.AddNew();
    // The record flags are saved as they stand, also while they are disabled.
    preencheAcesso(ChkAcesso->isChecked(), ChkIncluir->isChecked(), ChkAlterar->isChecked(), ChkExcluir->isChecked());
    rsTrabalho_.Update();
  } catch (const std::exception& e) {
    falhaGravacao(e, QStringLiteral(".cmdOk_login_Click"));
    return;
  }
  rsTrabalho_.Close();
  MensagemStatus(QString());
}

bool FrmCadAcesso::listaGrade(widgets::ListGrid* grade, db::Recordset& rs, const QString& sql,
                              const QVariantList& valores, const QString& ordem) {
  strSql = sql + ordem;
  if (!abretabela(rs, strSql, cnnBanco, 0, valores)) return false;
  vinculando_ = true;
  grade->Vincula(&rs);
  {
    // No row is chosen until the user chooses one.
    QSignalBlocker bloqueio(grade->selectionModel());
    grade->selectionModel()->clearCurrentIndex();
    grade->selectionModel()->clearSelection();
  }
  grade->viewport()->update();
  vinculando_ = false;
  return true;
}

void FrmCadAcesso::ordenaGrade(widgets::ListGrid* grade, int coluna) {
  Ordem& o = grade == DataGrid1 ? ordem1_ : ordem2_;
  if (o.sql.isEmpty() || coluna < 0 || coluna >= grade->ColumnCount()) return;
  o.descendente = o.coluna == coluna && !o.descendente;
  o.coluna = coluna;
  // The field comes from the grid's own columns, never from the user.
  const QString campo = grade->Coluna(coluna).campo;
  db::Recordset& rs = grade == DataGrid1 ? rsDireitos_ : rsUsuarios_;
  if (!listaGrade(grade, rs, o.sql, o.valores,
                  QStringLiteral(" order by ") + o.prefixo + campo + (o.descendente ? QStringLiteral(" desc ") : QString())))
    return;
  grade->horizontalHeader()->setSortIndicator(coluna, o.descendente ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void FrmCadAcesso::CmdConsulta_Click() {
  const QVariantList valores = {TdbUserName->text().trimmed()};
  // Grouped by company.
  ordem1_ = {sqlAcessos(), valores, QStringLiteral("emp_codigo, "), -1, false};
  if (!listaGrade(DataGrid1, rsDireitos_, ordem1_.sql, valores,
                  QStringLiteral(" order by emp_codigo, usuario_categoria, usuario_tool ")))
    return;
  DataGrid1->show();
  DataGrid1->setFocus();
}

void FrmCadAcesso::DataGrid1_RowColChange() {
  if (vinculando_) return;
  ChkAcesso->setFocus();
  DataGrid1->hide();
  if (!rsDireitos_.isOpen() || rsDireitos_.Eof()) return;
  TdbTool->setText(NuloTexto(rsDireitos_.value(QStringLiteral("usuario_tool"))));
  TdbName->setText(NuloTexto(rsDireitos_.value(QStringLiteral("usuario_name"))));
  TdbCategoria->setText(NuloTexto(rsDireitos_.value(QStringLiteral("usuario_categoria"))));
  TdbForm->setText(NuloTexto(rsDireitos_.value(QStringLiteral("usuario_form"))));
  QCheckBox* caixas[] = {ChkAcesso, ChkIncluir, ChkAlterar, ChkExcluir};
  for (int i = 0; i < 4; ++i) caixas[i]->setChecked(marcada(rsDireitos_.value(QString::fromLatin1(kFlags[i]))));
  habilitaFlags();
  ChkAcesso->setFocus();
}

void FrmCadAcesso::CmdUsuarios_Click() {
  FrmDuplicar->hide();
  // The grid shows the login and the flag; the password hashes are not read.
  ordem2_ = {QStringLiteral(" select login_id, supervisor from ") + NomeTabela(QStringLiteral("usuario_system")), {}, {},
             -1, false};
  if (!listaGrade(DataGrid2, rsUsuarios_, ordem2_.sql, {}, {})) return;
  DataGrid2->show();
  DataGrid2->setFocus();
}

void FrmCadAcesso::DataGrid2_RowColChange() {
  if (vinculando_) return;
  if (rsUsuarios_.isOpen() && !rsUsuarios_.Eof())
    TdbUserName->setText(NuloTexto(rsUsuarios_.value(QStringLiteral("login_id"))));
  TdbUserName->setFocus();
  DataGrid2->hide();
  ChkAcesso->setChecked(false);
  for (QLineEdit* e : {TdbTool, TdbName, TdbForm, TdbCategoria}) e->clear();
  for (QCheckBox* c : {ChkIncluir, ChkAlterar, ChkExcluir}) c->setEnabled(false);
}

void FrmCadAcesso::CmdDuplicar_Click() {
  FrmDuplicar->show();
  CmbEmpresa->setCurrentIndex(CmbEmpresa->findData(int(intEmpresa)));
  TdbNovoUsuario->setFocus();
}

void FrmCadAcesso::CmdDuplOk_Click() {
  const QString titulo = QStringLiteral("Duplicar Usuários");
  const QString cr = QChar(13);
  auto aviso = [&](const QString& texto, QWidget* foco) {
    mensagem(texto, "64", titulo);
    if (foco) foco->setFocus();
  };
  if (CmbEmpresa->currentIndex() < 0) return aviso(QStringLiteral("Favor selecionar a Empresa."), CmbEmpresa);
  const QString novo = TdbNovoUsuario->text().trimmed();
  if (novo.isEmpty()) return aviso(QStringLiteral("Favor informar o nome do novo usuário."), TdbNovoUsuario);
  const QString origem = TdbUserName->text().trimmed();
  if (origem.isEmpty()) return aviso(QStringLiteral("Favor informar o usuário de Origem."), TdbUserName);
  const int destino = CmbEmpresa->currentData().toInt();
  const bool todas = destino == 0;
  if (novo == origem && (todas || destino == intEmpresa))
    return aviso(QStringLiteral("Novo usuário não pode ser o mesmo do atual para duplicar") + cr +
                     (todas ? QStringLiteral("acessos para todas as empresas.") : QStringLiteral("acessos para a mesma empresa.")),
                 nullptr);

  strSql = sqlUsuario();
  if (!abretabela(adoRSAux, strSql, cnnBanco, 1, {novo})) return;
  const bool existe = !adoRSAux.Eof();
  adoRSAux.Close();
  const QString todasTexto = QStringLiteral(" de todas as empresas ");
  const QString pergunta =
      (existe ? QStringLiteral("Já existe um usuário com este nome!") + cr +
                    QStringLiteral("Deseja sobrepor os direitos de acesso do ") + cr
              : QStringLiteral("Deseja incluir os direitos de acesso para o ") + cr) +
      QStringLiteral("usuário ") + TdbNovoUsuario->text() +
      (todas ? todasTexto : QStringLiteral(" da empresa ") + QString::number(destino)) + cr +
      QStringLiteral("com os do usuário ") + TdbUserName->text() +
      (todas ? todasTexto : QStringLiteral(" da empresa ") + QString::number(intEmpresa)) + cr;
  mensagem(pergunta, "36", QStringLiteral("Duplicação de usuário"));
  if (strResposta != QLatin1String("6")) return;

  try {
    cnnBanco.BeginTrans();
    // The source rights: of the current company, or of every company.
    strSql = sqlAcessos() + (todas ? QString() : QStringLiteral(" and emp_codigo = ? "));
    const QVariantList origemValores = todas ? QVariantList{origem} : QVariantList{origem, int(intEmpresa)};
    if (!abretabela(adoRSAux, strSql, cnnBanco, 1, origemValores)) return desfazTransacao();
    Executa(QStringLiteral(" delete from ") + NomeTabela(QStringLiteral("usuario_acesso")) +
                QStringLiteral(" where usuario_id = ? ") + (todas ? QString() : QStringLiteral(" and emp_codigo = ? ")),
            todas ? QVariantList{novo} : QVariantList{novo, destino});
    strSql = sqlAcessos();
    if (!abretabela(rsTrabalho_, strSql, cnnBanco, 0, {novo})) {
      adoRSAux.Close();
      return desfazTransacao();
    }
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
      rsTrabalho_.AddNew();
      rsTrabalho_.setValue(QStringLiteral("emp_codigo"), todas ? adoRSAux.value(QStringLiteral("emp_codigo")) : destino);
      rsTrabalho_.setValue(QStringLiteral("usuario_id"), novo);
      for (const char* c : {"usuario_tool", "usuario_name", "usuario_categoria", "usuario_acesso", "usuario_incluir",
                            "usuario_alterar", "usuario_excluir", "usuario_form"})
        rsTrabalho_.setValue(QString::fromLatin1(c), adoRSAux.value(QString::fromLatin1(c)));
      rsTrabalho_.Update();
    }
    adoRSAux.Close();
    rsTrabalho_.Close();
    strSql = sqlUsuario();
    if (!abretabela(rsTrabalho_, strSql, cnnBanco, 0, {novo})) return desfazTransacao();
    if (rsTrabalho_.Eof()) {
      // A new login: its own login text as password (kept as a hash), no supervisor.
      rsTrabalho_.AddNew();
      rsTrabalho_.setValue(QStringLiteral("login_id"), novo);
      rsTrabalho_.setValue(QStringLiteral("senha"), crypto::HashPassword(TdbNovoUsuario->text()));
      rsTrabalho_.setValue(QStringLiteral("supervisor"), 0);
      rsTrabalho_.Update();
    }
    rsTrabalho_.Close();
    cnnBanco.CommitTrans();
  } catch (const std::exception& e) {
    vb::Err().Set(e);
    desfazTransacao();
    GravaLogErro(objectName() + QStringLiteral(".duplicar"));
    ui::screen().setMousePointer(ui::vbDefault);
    MensagemStatus(QString());
    if (rsTrabalho_.isOpen()) {
      CancelaEdicao(rsTrabalho_, 0);
      rsTrabalho_.Close();
    }
    if (adoRSAux.isOpen()) adoRSAux.Close();
    mensagem(QStringLiteral("Não foi possível duplicar os acessos.") + cr + vb::Err().Description, "16", titulo);
    return;
  }
  FrmDuplicar->hide();
  TdbUserName->setText(TdbNovoUsuario->text());
}

#include "customers/Buscas.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace FuncoesDiv;

namespace {

QLineEdit* campo(const char* nome) {
  return objFormAtivo ? objFormAtivo->findChild<QLineEdit*>(QString::fromLatin1(nome)) : nullptr;
}
QString textoDe(const char* nome) {
  QLineEdit* e = campo(nome);
  return e ? e->text() : QString();
}
void escreve(const char* nome, const QString& texto) {
  if (QLineEdit* e = campo(nome)) e->setText(texto);
}
bool chamadorComanda() {
  return objFormAtivo && objFormAtivo->objectName().toUpper() == QLatin1String("FRMVENVENDASCOMANDA");
}

widgets::ListGrid* grade(QDialog* d, const char* nome, const QString& layout) {
  auto* l = new QVBoxLayout(d);
  auto* agrupa = new QLabel(QStringLiteral("Arraste qualquer coluna até aqui para criar um agrupamento"), d);
  l->addWidget(agrupa);
  auto* g = new widgets::ListGrid(d);
  g->setObjectName(QString::fromLatin1(nome));
  g->setSortingEnabled(true);
  g->setLayoutGrade(widgets::LayoutGrade::analisa(layout));
  g->setMantemColunas(true);
  l->addWidget(g);
  return g;
}

}  // namespace

// ---- City search

frmcadBuscaCid::frmcadBuscaCid(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmcadBuscaCid"));
  setWindowTitle(QStringLiteral("Busca de Cidades"));
  grdCidades = grade(this, "grdCidades", QStringLiteral("cid_codigo|Código|80|\ncid_nome|Cidade|250|\ncid_uf|UF|40|"));
  grdCidades->installEventFilter(this);
  connect(grdCidades, &QAbstractItemView::clicked, this, [this] { Escolhe(); });
  Form_Load();
}

void frmcadBuscaCid::Form_Load() {
  const QString cidade = textoDe("tdbCidade").trimmed();
  strSql = QStringLiteral("select cid_codigo, cid_nome, cid_uf from ") + NomeTabela(QStringLiteral("cidades")) +
           QStringLiteral(" where ") + TextoBuscaSQL(QStringLiteral("cid_nome")) + QStringLiteral(" like ?");
  if (!abretabela(rsCidades, strSql, cnnBanco, 1, {PadraoBusca(cidade)})) return;
  grdCidades->Vincula(&rsCidades);
}

void frmcadBuscaCid::Escolhe() {
  if (!rsCidades.isOpen() || rsCidades.Eof() || rsCidades.Bof()) return;
  escreve("tdbCidade", NuloTexto(rsCidades.value("cid_nome")));
  if (objFormAtivo)
    if (auto* uf = objFormAtivo->findChild<QComboBox*>(QStringLiteral("cmbUF"))) {
      const short i = IndiceUF(NuloTexto(rsCidades.value("cid_uf")));
      uf->setCurrentIndex(i);
      if (i < 0 && uf->isEditable()) uf->setEditText(QString());
    }
  escreve("tdbCodCid", NuloTexto(rsCidades.value("cid_codigo")));
  accept();
}

bool frmcadBuscaCid::eventFilter(QObject* o, QEvent* e) {
  if (o == grdCidades && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Escolhe();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

// ---- Agreement-company search

frmccrBuscaConv::frmccrBuscaConv(QWidget* pai) : QDialog(pai) {
  setObjectName(QStringLiteral("frmccrBuscaConv"));
  setWindowTitle(QStringLiteral("Busca de Empresas Conveniadas"));
  grdProdutos = grade(this, "grdProdutos",
                      QStringLiteral("con_codigo|Código|100|\ncon_nome|Descrição|267|\npos_descricao|Convênio|200|\n"
                                     "con_cod_conv|con_cod_conv|0|\ncon_web|con_web|0|"));
  grdProdutos->installEventFilter(this);
  connect(grdProdutos, &QAbstractItemView::clicked, this, [this] { Escolhe(); });
  Form_Load();
}

void frmccrBuscaConv::Form_Load() {
  QString sql = QStringLiteral("select a.con_codigo, a.con_nome, b.pos_descricao, a.con_cod_conv, a.con_web from ") +
                NomeTabela(QStringLiteral("conveniadas")) + QStringLiteral(" a inner join ") +
                NomeTabela(QStringLiteral("pos")) +
                QStringLiteral(" b on b.pos_numero = a.con_cod_conv where a.con_desabilitado = ? and b.emp_codigo = ? "
                               "and b.est_codigo = ?");
  QVariantList valores = {QStringLiteral("N"), intEmpresa, intEstab};
  const QString texto = textoDe("tdbCodConv").trimmed();
  if (!texto.isEmpty()) {
    const QString tipo = objFormAtivo ? objFormAtivo->property("wTipo_Cons").toString() : QString();
    if (tipo == QLatin1String("N")) {
      sql += QStringLiteral(" and ") + TextoBuscaSQL(QStringLiteral("a.con_nome")) + QStringLiteral(" like ?");
      valores << PadraoBusca(texto);
    } else {
      bool ok = false;
      const qlonglong codigo = texto.toLongLong(&ok);
      sql += QStringLiteral(" and a.con_codigo = ?");
      valores << (ok ? QVariant(codigo) : QVariant(-1));
    }
  }
  sql += QStringLiteral(" order by a.con_nome");
  strSql = sql;
  if (!abretabela(rsConveniadas, sql, cnnBanco, 1, valores)) return;
  grdProdutos->Vincula(&rsConveniadas);
}

void frmccrBuscaConv::Escolhe() {
  if (!rsConveniadas.isOpen() || rsConveniadas.Eof() || rsConveniadas.Bof()) return;
  escreve("tdbCodConv", NuloTexto(rsConveniadas.value("con_codigo")));
  escreve("tdbDescConv", NuloTexto(rsConveniadas.value("con_nome")));
  if (chamadorComanda()) {
    escreve("con_codigo", NuloTexto(rsConveniadas.value("con_codigo")));
    escreve("con_cod_conv", NuloTexto(rsConveniadas.value("con_cod_conv")));
    escreve("con_web", NuloTexto(rsConveniadas.value("con_web")));
    objFormAtivo->setProperty("wCon_Web", NuloTexto(rsConveniadas.value("con_web")));
  }
  escreve("tdbCodPos", NuloTexto(rsConveniadas.value("con_cod_conv")));
  accept();
}

void frmccrBuscaConv::Form_Unload() {
  if (descarregada_) return;
  descarregada_ = true;
  if (chamadorComanda() && textoDe("tdbDescConv").isEmpty()) {
    escreve("tdbCodConv", QString());
    escreve("tdbCodPos", QString());
    objFormAtivo->setProperty("wCon_Web", QString());
  }
}

void frmccrBuscaConv::done(int r) {
  Form_Unload();
  QDialog::done(r);
}

bool frmccrBuscaConv::eventFilter(QObject* o, QEvent* e) {
  if (o == grdProdutos && e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent*>(e)->key();
    if (k == Qt::Key_Return || k == Qt::Key_Enter) {
      Escolhe();
      return true;
    }
    if (k == Qt::Key_Escape) {
      reject();
      return true;
    }
  }
  return QDialog::eventFilter(o, e);
}

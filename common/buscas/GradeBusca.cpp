#include "common/buscas/GradeBusca.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "common/shell/Janelas.h"
#include "platform/db/Recordset.h"
#include "platform/vb/Convert.h"
#include "platform/vb/Format.h"
#include "platform/widgets/ListGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace FuncoesDiv;

namespace Buscas {

db::Connection::Leitura LeituraListas(const QList<ListaClassificacao>& listas) {
  // Every list in one statement, each by its number, in its order.
  QStringList partes;
  QVariantList valores;
  for (qsizetype i = 0; i < listas.size(); ++i) {
    const ListaClassificacao& l = listas[i];
    partes << QStringLiteral("select %1 as vesk_lista, %2 as codigo, %3 as descricao from ")
                  .arg(i)
                  .arg(QString::fromLatin1(l.codigo), QString::fromLatin1(l.descricao)) +
                  NomeTabela(QString::fromLatin1(l.tabela)) + QStringLiteral(" where emp_codigo = ? and ") +
                  QString::fromLatin1(l.desabilitado) + QStringLiteral(" = 'N'");
    valores << int(intEmpresa);
  }
  return {partes.join(QStringLiteral(" union all ")) + QStringLiteral(" order by vesk_lista, descricao"), valores};
}

void PreencheListas(const QList<ListaClassificacao>& listas, const QVector<QVariantList>& linhas) {
  qsizetype r = 0;
  for (qsizetype i = 0; i < listas.size(); ++i) {
    const ListaClassificacao& l = listas[i];
    MensagemStatus(QString::fromUtf8(l.status));
    l.lista->clear();
    for (; r < linhas.size() && NuloNumero(linhas[r].value(0)) == i; ++r)
      l.lista->addItem(NuloTexto(linhas[r].value(2)), NuloNumero(linhas[r].value(1)));
    l.lista->setCurrentIndex(-1);
    if (l.caixa) l.caixa->setText(QStringLiteral("0"));
  }
  MensagemStatus(QString());
}

void LigaCaixaLista(QLineEdit* caixa, QComboBox* lista) {
  QObject::connect(lista, &QComboBox::activated, caixa, [caixa, lista](int i) {
    if (i >= 0) caixa->setText(QString::number(lista->itemData(i).toInt()));
  });
  QObject::connect(caixa, &QLineEdit::editingFinished, lista, [caixa, lista] {
    lista->setCurrentIndex(Janelas::BuscaItemDataCombo(lista, int(vb::Val(caixa->text()))));
  });
}

void PoeParesClassificacao(QGridLayout* grade, QWidget* pai, int linha, QLineEdit* depto, QComboBox* deptos,
                           QLineEdit* classe, QComboBox* classes, QLineEdit* subc, QComboBox* subcs,
                           QLineEdit* colecao, QComboBox* colecoes) {
  const struct {
    const char* rotulo;
    QLineEdit* caixa;
    QComboBox* lista;
  } pares[] = {{"Departamento", depto, deptos},
               {"Classe", classe, classes},
               {"SubClasse", subc, subcs},
               {"Coleção", colecao, colecoes}};
  int i = 0;
  for (const auto& p : pares) {
    const int l = linha + i / 2, coluna = (i % 2) * 3;
    grade->addWidget(new QLabel(QString::fromUtf8(p.rotulo), pai), l, coluna);
    p.caixa->setMaximumWidth(Pixels(900));
    grade->addWidget(p.caixa, l, coluna + 1);
    grade->addWidget(p.lista, l, coluna + 2);
    LigaCaixaLista(p.caixa, p.lista);
    ++i;
  }
}

std::optional<int> CodigoFiltro(const QLineEdit* caixa) {
  const QString t = caixa->text();
  if (t.isEmpty() || t == QLatin1String("0")) return std::nullopt;
  return int(vb::Val(t));
}

QString FormatoValor::Texto(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  bool numero = false;
  const double d = v.toDouble(&numero);
  return numero ? vb::Format(d, QStringLiteral("#,##0.00")) : v.toString();
}

void FormatoValor::initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const {
  QStyledItemDelegate::initStyleOption(opcao, indice);
  opcao->text = Texto(indice.data(Qt::EditRole));
  opcao->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

bool MostraPaginada(db::Recordset& rs, widgets::ListGrid* grade, const QString& sql, const QVariantList& valores,
                    int porPagina, const Pagina& forma) {
  if (strBanco != QLatin1String("SQLite") && strBanco != QLatin1String("PostgreSQL")) {
    if (!abretabela(rs, sql, cnnBanco, 1, valores)) return false;
    grade->Vincula(&rs);
    return true;
  }
  const Pagina pagina = forma.sql.isEmpty() ? Pagina{sql + QStringLiteral(" limit ? offset ?"), valores, {}} : forma;
  auto valoresDa = [pagina, porPagina](int lidas) { return QVariantList(pagina.antes) << porPagina << lidas << pagina.depois; };
  if (!abretabela(rs, pagina.sql, cnnBanco, 1, valoresDa(0))) return false;
  if (rs.RecordCount() < porPagina) {
    grade->Vincula(&rs);
    return true;
  }
  grade->Vincula(&rs, [&rs, pagina, valoresDa, porPagina, lidas = porPagina]() mutable {
    db::Recordset proxima;
    if (!abretabela(proxima, pagina.sql, cnnBanco, 1, valoresDa(lidas))) return false;
    const int n = proxima.RecordCount();
    rs.Acrescenta(proxima);
    lidas += n;
    return n == porPagina;
  });
  return true;
}

bool MostraConsulta(const Consulta& c, widgets::ListGrid* grade, std::unique_ptr<db::Recordset>& rs, int primeiraFormatada) {
  strSql = c.sql;
  auto novo = std::make_unique<db::Recordset>();
  const widgets::LayoutGrade antes = grade->layoutGrade();
  grade->setLayoutGrade(c.grade);
  if (!MostraPaginada(*novo, grade, strSql, c.valores, 100, c.pagina)) {
    grade->setLayoutGrade(antes);
    return false;
  }
  rs = std::move(novo);
  FormatoValor* formato = nullptr;
  for (QStyledItemDelegate* d : grade->findChildren<QStyledItemDelegate*>(Qt::FindDirectChildrenOnly))
    if ((formato = dynamic_cast<FormatoValor*>(d))) break;
  if (!formato) formato = new FormatoValor(grade);
  for (int i = 0; i < grade->model()->columnCount(); ++i)
    grade->setItemDelegateForColumn(i, i >= primeiraFormatada ? formato : nullptr);
  // A bar code and the other columns without a design width shown whole, up to a register's
  // longest text (60 characters).
  grade->AjustaColunasAoConteudo(60);
  return true;
}

}  // namespace Buscas

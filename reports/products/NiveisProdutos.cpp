#include "reports/products/NiveisProdutos.h"

#include "common/FuncoesDiv.h"
#include "common/Sessao.h"
#include "platform/db/Recordset.h"
#include "platform/report/Section.h"
#include "reports/DesenhoVendas.h"
#include "reports/products/CalculoProdutos.h"

#include <algorithm>

namespace ProdutosVendidos {

int Niveis::Adiciona(report::Section* cabecalho) {
  const int i = int(niveis_.size());
  niveis_.push_back({cabecalho, {}, false});
  return i;
}

void Niveis::Cascata(int nivel, std::vector<int> devidos) { niveis_[size_t(nivel)].cascata = std::move(devidos); }

void Niveis::Inicia(const std::vector<int>& semDevido) {
  for (auto& r : registros_) r.reset();
  vendedores_.reset();
  for (size_t i = 0; i < niveis_.size(); ++i) {
    niveis_[i].cabecalho->setGroupValue(0);
    niveis_[i].devido = std::find(semDevido.begin(), semDevido.end(), int(i)) == semDevido.end();
  }
}

QVariant Niveis::Chave(int nivel) const { return niveis_[size_t(nivel)].cabecalho->groupValue(); }

namespace {
// Numbers compare by value (the start key 0 equals a code key 0); other keys by type and value.
bool mesmaChaveNv(const QVariant& a, const QVariant& b) {
  auto numero = [](const QVariant& v) {
    switch (v.typeId()) {
      case QMetaType::Int: case QMetaType::LongLong: case QMetaType::Float: case QMetaType::Double: return true;
      default: return false;
    }
  };
  if (numero(a) && numero(b)) return a.toDouble() == b.toDouble();
  return a.typeId() == b.typeId() && a == b;
}
}  // namespace

bool Niveis::Passo(int nivel, const QVariant& chave) {
  Nivel& n = niveis_[size_t(nivel)];
  if (!mesmaChaveNv(n.cabecalho->groupValue(), chave)) {
    n.cabecalho->setGroupValue(chave);
    if (n.cascata.empty()) {
      for (size_t i = size_t(nivel); i < niveis_.size(); ++i) niveis_[i].devido = true;
    } else {
      for (int i : n.cascata) niveis_[size_t(i)].devido = true;
    }
  }
  if (!n.devido) return false;
  n.devido = false;
  return true;
}

QVariant ChaveCodigo(const QVariant& codigo) {
  const QString t = relatorios::Texto(codigo).trimmed();
  return QVariant(float(t.isEmpty() ? 0 : relatorios::Valor(t)));
}

namespace {
struct TabelaClassificacao {
  const char* tabela;
  const char* descricao;
  const char* codigo;
};
const TabelaClassificacao& tabelaDe(Classificacao nivel) {
  static const TabelaClassificacao tabelas[] = {{"departamentos", "dep_descr", "dep_codigo"},
                                                {"classes", "clas_descr", "clas_codigo"},
                                                {"subclasses", "sub_descr", "sub_codigo"},
                                                {"colecao", "col_descr", "col_codigo"}};
  return tabelas[int(nivel)];
}
}  // namespace

bool TituloClassificacao(Classificacao nivel, const QVariant& codigo, QString& titulo) {
  const TabelaClassificacao& t = tabelaDe(nivel);
  const QString texto = relatorios::Texto(codigo).trimmed();
  titulo = texto;
  if (texto.isEmpty()) return true;
  const QString sql = QStringLiteral("select %1 from").arg(QLatin1String(t.descricao)) +
                      FuncoesDiv::NomeTabela(QString::fromLatin1(t.tabela)) +
                      QStringLiteral("where emp_codigo = ? and %1 = ?").arg(QLatin1String(t.codigo));
  if (!Consulta(sql, {int(intEmpresa), codigo})) return false;
  if (!adoRSAux.Eof()) titulo = texto + QStringLiteral(" - ") + relatorios::Texto(adoRSAux.value(0));
  adoRSAux.Close();
  return true;
}

bool Niveis::Titulo(Classificacao nivel, const QVariant& codigo, QString& titulo) {
  const QString texto = relatorios::Texto(codigo).trimmed();
  bool numero = false;
  const qint64 chave = texto.toLongLong(&numero);
  // Anything but a whole number is looked up as it is.
  if (texto.isEmpty() || !numero) return TituloClassificacao(nivel, codigo, titulo);
  auto& registro = registros_[size_t(nivel)];
  if (!registro) {
    const TabelaClassificacao& t = tabelaDe(nivel);
    const QString sql = QStringLiteral("select %1, %2 from").arg(QLatin1String(t.codigo), QLatin1String(t.descricao)) +
                        FuncoesDiv::NomeTabela(QString::fromLatin1(t.tabela)) + QStringLiteral("where emp_codigo = ?");
    if (!Consulta(sql, {int(intEmpresa)})) return false;
    QHash<qint64, QString> lidos;
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) {
      bool inteiro = false;
      const qint64 c = relatorios::Texto(adoRSAux.value(0)).trimmed().toLongLong(&inteiro);
      if (inteiro && !lidos.contains(c)) lidos.insert(c, relatorios::Texto(adoRSAux.value(1)));
    }
    adoRSAux.Close();
    registro = std::move(lidos);
  }
  const auto it = registro->constFind(chave);
  titulo = it == registro->cend() ? texto : texto + QStringLiteral(" - ") + *it;
  return true;
}

bool NomeVendedor(const QVariant& codigo, QString& nome) {
  nome.clear();
  if (relatorios::Texto(codigo).trimmed().isEmpty()) return true;
  const QString sql = QStringLiteral("select col_nome, col_codigo from") + FuncoesDiv::NomeTabela("colaboradores") +
                      QStringLiteral("where emp_codigo = ? and col_codigo = ?");
  if (!Consulta(sql, {int(intEmpresa), codigo})) return false;
  if (!adoRSAux.Eof()) nome = relatorios::Texto(adoRSAux.value(0));
  adoRSAux.Close();
  return true;
}

bool Niveis::Vendedor(const QVariant& codigo, QString& nome) {
  const QString texto = relatorios::Texto(codigo).trimmed();
  bool numero = false;
  const qint64 chave = texto.toLongLong(&numero);
  // Anything but a whole number is looked up as it is.
  if (texto.isEmpty() || !numero) return NomeVendedor(codigo, nome);
  if (!vendedores_) {
    const QString sql = QStringLiteral("select col_codigo, col_nome from") + FuncoesDiv::NomeTabela("colaboradores") +
                        QStringLiteral("where emp_codigo = ?");
    if (!Consulta(sql, {int(intEmpresa)})) return false;
    QHash<qint64, QString> lidos;
    for (; !adoRSAux.Eof(); adoRSAux.MoveNext()) lidos.insert(adoRSAux.value(0).toLongLong(), relatorios::Texto(adoRSAux.value(1)));
    adoRSAux.Close();
    vendedores_ = std::move(lidos);
  }
  nome = vendedores_->value(chave);
  return true;
}

QString Caminho(const QString& departamento, const QString& classe, const QString& subclasse) {
  return departamento + QStringLiteral("\\") + classe + QStringLiteral("\\") + subclasse;
}

}  // namespace ProdutosVendidos

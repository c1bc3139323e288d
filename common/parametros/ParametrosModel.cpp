#include "common/parametros/ParametrosModel.h"


#include "platform/widgets/ColunasAoConteudo.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QIcon>
#include <QStyle>

bool ParametrosModel::Caminho(const QString& valor) {
  return QDir::isAbsolutePath(valor) || valor.contains(QLatin1Char('\\'));
}

void ParametrosModel::setLinhas(QVector<EdicaoParametros::Linha> linhas) {
  beginResetModel();
  linhas_ = std::move(linhas);
  endResetModel();
}

bool ParametrosModel::atualiza(const EdicaoParametros::Linha& nova) {
  for (int r = 0; r < linhas_.size(); ++r) {
    if (!linhas_[r].mesmaChave(nova)) continue;
    linhas_[r] = nova;
    emit dataChanged(index(r, 0), index(r, NColunas - 1));
    return true;
  }
  return false;
}

QVariant ParametrosModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= linhas_.size()) return {};
  const EdicaoParametros::Linha& l = linhas_[index.row()];
  // A path is longer than any column: its end (the file's name) is what the column shows whole.
  if (index.column() == Conteudo && (role == widgets::ColunasAoConteudo::TextoMedido || role == Qt::ToolTipRole)) {
    const QString valor = EdicaoParametros::TextoExibido(l);
    if (Caminho(valor)) {
      if (role == Qt::ToolTipRole) return valor;
      return QStringLiteral("…") + valor.mid(valor.lastIndexOf(QRegularExpression(QStringLiteral("[/\\\\]"))));
    }
    if (role != Qt::ToolTipRole) return {};
  }
  if (role == Qt::ToolTipRole) return l.coment;
  if (role == Qt::DecorationRole && index.column() == Descricao)
    return QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion);
  if (role != Qt::DisplayRole) return {};
  switch (index.column()) {
    case Tabela: return int(l.tabela);
    case Posicao: return l.posicao;
    case Estacao: return l.estacao;
    case Comentario: return l.coment;
    case Conteudo: return EdicaoParametros::TextoExibido(l);
    case Modulo: return l.modulo;
    case Sequencia: return l.seq.isNull() ? QVariant() : QVariant(l.seq.toInt());
    case Obs: return l.obs;
    default: return {};
  }
}

QVariant ParametrosModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  static const char* const captions[NColunas] = {"Tab.", "Posição", "Estação", "Comentário", "Conteúdo",
                                                 "Descrição", "modulo", "sequencia", ""};
  return section >= 0 && section < NColunas ? QString::fromUtf8(captions[section]) : QVariant();
}

Qt::ItemFlags ParametrosModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

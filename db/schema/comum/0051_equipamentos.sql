-- The equipment of an establishment, one of the stock filter's three dimensions.
create table EQUIPAMENTOS (
  EMP_CODIGO smallint not null,
  EST_CODIGO smallint not null,
  EQUI_CODIGO integer not null,
  EQUI_DESCRICAO varchar(60),
  EQUI_DESABILITADO varchar(1) default 'N',
  primary key (EMP_CODIGO, EST_CODIGO, EQUI_CODIGO)
);

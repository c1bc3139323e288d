-- What the counter-sale window reads that no register has defined yet: the fees and taxes of
-- the services page, the drivers and vehicles of its lists, the tax rows of a product by
-- state, the salesperson's commission and the name typed on an order.
create table taxas (
  emp_codigo smallint not null,
  est_codigo smallint not null,
  tax_codigo integer not null,
  tax_descricao varchar(60),
  tax_aliquota numeric(19,4) default 0,
  tax_tipo varchar(1),
  tax_desabilitado varchar(1) default 'N',
  primary key (emp_codigo, est_codigo, tax_codigo)
);
alter table motoristas add column mot_codigo integer;
alter table motoristas add column mot_nome varchar(60);
alter table motoristas add column mot_desabilitado varchar(1) default 'N';
alter table veiculos add column veic_codigo integer;
alter table veiculos add column veic_placa varchar(10);
alter table veiculos add column veic_marca varchar(30);
alter table veiculos add column veic_modelo varchar(30);
alter table veiculos add column veic_desabilitado varchar(1) default 'N';
alter table impostos add column imp_uf varchar(2);
alter table impostos add column imp_icms numeric(19,4);
alter table impostos add column imp_redicms numeric(19,4);
alter table impostos add column imp_sittrib varchar(5);
alter table impostos add column imp_icms_2 numeric(19,4);
alter table impostos add column imp_redicms_2 numeric(19,4);
alter table impostos add column imp_sittrib2 varchar(5);
alter table impostos add column imp_aipi numeric(19,4);
alter table impostos add column imp_vipi numeric(19,4);
alter table comissoes add column com_porc numeric(19,4);
alter table pedidos add column ped_cliente varchar(60);

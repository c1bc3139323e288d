-- The product searches: whether an agreement company sells only under product rules, and
-- the products each such company may buy.
alter table conveniadas add column con_regras varchar(1) default 'N';

create table produtos_regras_convenio (
  con_codigo integer not null,
  prod_codigo varchar(20) not null,
  primary key (con_codigo, prod_codigo)
);
